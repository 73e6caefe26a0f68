#include "LoadLanguage.h"

#include "base/TGlobalState.h"
#include "dmData.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

bool LoadLanguage(int languageNumber) {
    return LoadLanguage(frmData, languageNumber);
}

bool LoadLanguage(const TfrmData* data, int languageNumber) {
    TGlobalState& g = Global();
    g.LanguageNumber = languageNumber;
    g.DecimalSeparator = QLocale().decimalPoint().at(0);
    if (data == nullptr || !data->IsConnected()) {
        return false;
    }
    QSqlQuery query(data->Database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM tblLanguage ORDER BY Language_Seq"))) {
        return false;
    }
    const QSqlRecord record = query.record();
    const int seqColumn = record.indexOf(QStringLiteral("Language_Seq"));
    const int textColumn = record.indexOf(QStringLiteral("Language_Text_%1").arg(languageNumber));
    const int longColumn = record.indexOf(QStringLiteral("Language_Long_Text_%1").arg(languageNumber));
    if (seqColumn < 0 || textColumn < 0 || longColumn < 0) {
        return false;
    }
    // Texts are placed by their number, so a row missing from a damaged file leaves one empty text
    // instead of shifting every later text.
    QStringList texts;
    while (query.next()) {
        const qint64 seq = query.value(seqColumn).toLongLong();
        if (seq < 0 || seq > 100000) {
            continue;
        }
        QString text = query.value(textColumn).toString();
        if (text.isEmpty()) {
            text = query.value(longColumn).toString();
        }
        while (texts.size() < seq) {
            texts.append(QString());
        }
        if (texts.size() == seq) {
            texts.append(text);
        }
    }
    g.LanguageTexts = texts;
    return true;
}
