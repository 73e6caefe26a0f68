#include "UpgradeDatabase.h"

#include "TTransaction.h"
#include "app/uGlobal.h"
#include "dmData.h"

namespace {

const QString PeopleHint = QStringLiteral(
    "Enter details for each person in the household and the program will calculate dietary intake. "
    "Calculated quantities are for people that have stoped growing. Please note, this information is only a "
    "guide and must not be used as recommendation. If you have any illnesses you must contact your Doctor.");
const QString PerKilogramHeading =
    QStringLiteral("Protein, Fat and Carbohydrates requirements per Kg of your recommended weight are:");

// Versions 0 and 1 lack the people page's hint and the heading of the per-kilogram requirements.
bool AddVersion2Texts(TfrmData& data) {
    return data.RunSQL(
               QStringLiteral("UPDATE tblLanguage SET Language_Long_Text_1 = :text WHERE Language_Seq = 373"),
               {{QStringLiteral(":text"), PeopleHint}}) &&
           data.RunSQL(QStringLiteral("INSERT OR IGNORE INTO tblLanguage "
                                      "(Language_Seq, Language_Section, Language_Long_Text_1) "
                                      "VALUES (393, 'DIETICIAN', :text)"),
                       {{QStringLiteral(":text"), PerKilogramHeading}});
}

} // namespace

bool UpgradeDatabase(TfrmData& data) {
    const int version = data.DataVersion();
    if (version >= CurrentDataVersion) {
        return true;
    }
    TTransaction transaction(data);
    bool ok = transaction.IsActive();
    if (ok && version <= 1) {
        ok = AddVersion2Texts(data);
    }
    // Version 3 turned the person's recommended weight, BMI and weight error into four-decimal amounts;
    // those columns already hold such amounts in this file format, so only the version number changes.
    ok = ok && data.WriteSystemValue(QStringLiteral("System_Data"), CurrentDataVersion);
    ok = ok && transaction.Commit();
    data.ReadSystem();
    LoadLanguage(Global().LanguageNumber);
    return ok;
}
