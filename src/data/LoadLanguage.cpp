#include "LoadLanguage.h"

#include "TDataEngine.h"

#include "base/TGlobalState.h"
#include "dmData.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The text that names each language in its own column.
constexpr int LanguageNameText = 511;

// The first value of a statement on the open file; invalid when it has none or the file is not open.
QVariant FirstValue(const TfrmData* data, const QString& sql) {
    if (data == nullptr || !data->IsConnected()) {
        return {};
    }
    QSqlQuery query(data->Database());
    query.setForwardOnly(data->Engine().ReadsRowByRow());
    if (!query.exec(sql) || !query.next()) {
        return {};
    }
    return query.value(0);
}

} // namespace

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
    query.setForwardOnly(data->Engine().ReadsRowByRow());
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

bool HasLanguageTexts(const TfrmData* data, int languageNumber) {
    return FirstValue(data,
                      QStringLiteral("SELECT 1 FROM tblLanguage WHERE COALESCE(Language_Text_%1, '') <> '' "
                                     "OR COALESCE(Language_Long_Text_%1, '') <> '' LIMIT 1")
                          .arg(languageNumber))
        .isValid();
}

QString LanguageName(const TfrmData* data, int languageNumber) {
    return FirstValue(data, QStringLiteral("SELECT Language_Text_%1 FROM tblLanguage WHERE Language_Seq = %2")
                                .arg(languageNumber)
                                .arg(LanguageNameText))
        .toString();
}
