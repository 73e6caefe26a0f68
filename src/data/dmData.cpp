#include "dmData.h"

#include "CopyDataFile.h"

#include "CalculatedFields.h"
#include "DataFileCheck.h"
#include "ListSQL.h"
#include "LoadLanguage.h"
#include "NameCollation.h"
#include "TRunResult.h"
#include "TStoredQuery.h"
#include "base/DisplayRules.h"
#include "base/LanguageChoice.h"
#include "base/LogCategories.h"
#include "base/Paths.h"
#include "base/Rounding.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/UserSettings.h"
#include "base/uDialogHooks.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

TfrmData* frmData = nullptr;

namespace {

const QString DataFilePattern = QStringLiteral("*.dat");
const QString FirstDataFileName = QStringLiteral("Cibarium.dat");
const QString LocateQuestion = QStringLiteral("Cannot open data file. Do you want to locate it yourself?");

// Asks whether to try a file that another program holds once more; true for Retry.
bool AskToRetry(const QString& path) {
    return ShowMessageDialog(
               QStringLiteral("The file \"%1\" is in use by another program. Close that program, "
                              "or wait until it has finished, and press Retry.")
                   .arg(path),
               mtWarning, mbRetry | mbCancel, Global().LanguageNumber, 1) == mrRetry;
}

// Writes a statement that failed with the database's words. The statement is the program's own text: values
// from the user or a file are bound, never part of it, so none of them reaches the log.
void LogFailedStatement(const QString& sql, const QString& error) {
    qCWarning(lcData).noquote() << "Statement failed:" << error << "|" << sql.simplified();
}

} // namespace

TfrmData::TfrmData(QObject* parent)
    : QObject(parent), m_connectionName(QStringLiteral("cibarium-%1").arg(reinterpret_cast<quintptr>(this))) {
    SetUpDataSets();
    // The shared lists follow the writes, each staying on its row.
    const std::pair<void (TChangeNotifier::*)(), TDataSet*> followers[] = {
        {&TChangeNotifier::ProductsChanged, &qryProduct},
        {&TChangeNotifier::RecipesChanged, &qryRecipe},
        {&TChangeNotifier::PersonsChanged, &qryPerson},
        {&TChangeNotifier::ProductTablesChanged, &qryProductTable},
        {&TChangeNotifier::RecipeGroupsChanged, &qryGroup}};
    for (const auto& [signal, dataSet] : followers) {
        connect(&m_changes, signal, this, [this, dataSet = dataSet] {
            if (dataSet->IsActive()) {
                RefreshDataSet(*dataSet);
            }
        });
    }
}

void TfrmData::SetUpDataSets() {
    // The product and recipe lists hold a few fields of every row and are arranged in memory, in name order
    // until a page arranges them otherwise.
    TRowArrangement byName;
    byName.SortField = QStringLiteral("Product_Name");
    qryProduct.SetSQL(ProductIndexSQL());
    qryProduct.SetRowDetails(ProductRowDetails());
    qryProduct.Arrange(byName);
    qryProduct.SetCalculatedFields(ProductCalculatedFields, CalculateProductFields);
    qryProduct.SetDisplayDecimals(
        {QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"), QStringLiteral("Carbo_Ratio")},
        DisplayDecimals(TFigure::Proportion));
    qryProduct.SetDisplayDecimals({QStringLiteral("CJ_Per100g"), QStringLiteral("Product_Kcal_Per100g")},
                                  DisplayDecimals(TFigure::Energy));
    qryProduct.SetDisplayDecimals({QStringLiteral("Product_Protein_Per100g"),
                                   QStringLiteral("Product_Fat_Per100g"),
                                   QStringLiteral("Product_Carbo_Per100g")},
                                  DisplayDecimals(TFigure::Nutrient));

    byName.SortField = QStringLiteral("Recipe_Name");
    qryRecipe.SetSQL(RecipeIndexSQL());
    qryRecipe.SetRowDetails(RecipeRowDetails());
    qryRecipe.Arrange(byName);
    qryRecipe.SetCalculatedFields(RecipeCalculatedFields, CalculateRecipeFields);
    qryRecipe.SetDisplayDecimals({QStringLiteral("KCal_PerServe"), QStringLiteral("CJ_Per100g"),
                                  QStringLiteral("CJ_PerServe"), QStringLiteral("Recipe_Kcal_Per100g")},
                                 DisplayDecimals(TFigure::Energy));
    qryRecipe.SetDisplayDecimals({QStringLiteral("Protein_PerServe"), QStringLiteral("Fat_PerServe"),
                                  QStringLiteral("Carbo_PerServe"), QStringLiteral("Recipe_Protein_Per100g"),
                                  QStringLiteral("Recipe_Fat_Per100g"),
                                  QStringLiteral("Recipe_Carbo_Per100g")},
                                 DisplayDecimals(TFigure::Nutrient));
    qryRecipe.SetDisplayDecimals(
        {QStringLiteral("Protein_Ratio"), QStringLiteral("Fat_Ratio"), QStringLiteral("Carbo_Ratio")},
        DisplayDecimals(TFigure::Proportion));

    qryMeasure.SetSQL(QStringLiteral("SELECT * FROM tblMeasure ORDER BY Seq"));
    qryProductTable.SetSQL(QStringLiteral("SELECT Seq, ProductTable_Name AS Name FROM tblProductTable ORDER "
                                          "BY ProductTable_Name COLLATE NAMEORDER"));
    qryGroup.SetSQL(
        QStringLiteral("SELECT Seq, Group_Name AS Name FROM tblGroup ORDER BY Group_Name COLLATE NAMEORDER"));

    qryShopping.SetSQL(ShoppingSQL);
    qryShopping.SetCalculatedFields(ShoppingCalculatedFields, CalculateShoppingFields);

    qryPerson.SetSQL(QStringLiteral("SELECT * FROM tblPerson ORDER BY Person_Name COLLATE NAMEORDER"));
    qryPerson.SetCalculatedFields(PersonCalculatedFields, CalculatePersonFields);
    qryPerson.SetDisplayDecimals(
        {QStringLiteral("Person_Age"), QStringLiteral("Person_Height"), QStringLiteral("Person_Weight")},
        DisplayDecimals(TFigure::Body));

    qryDieticianReport.SetSQL(QStringLiteral("SELECT * FROM tblDieticianReport"));
    qryDieticianReport.SetCalculatedFields(DieticianReportCalculatedFields, CalculateDieticianReportFields);
}

TfrmData::~TfrmData() {
    CloseDatabase();
}

bool TfrmData::OpenDatabase(TFileSearch search) {
    TGlobalState& global = Global();
    global.DatabaseName = StoredDatabaseName();
    if (global.DatabaseName.isEmpty()) {
        global.DatabaseName = FirstDataFileInFolder();
    }
    // A new user has no file to locate: the first start makes one from the template.
    QString creationFailure;
    if (global.DatabaseName.isEmpty()) {
        QString created;
        if (CreateFirstDataFile(&created, &creationFailure)) {
            global.DatabaseName = created;
        }
    }
    CloseDatabase();

    int failures = 0;
    TFileRefusal refusal;
    while (!Connect(global.DatabaseName, &refusal)) {
        // A file that another program holds is not broken: it is not passed over for another one.
        if (refusal.InUse && AskToRetry(global.DatabaseName)) {
            continue;
        }
        if (global.DatabaseName.isEmpty() && !creationFailure.isEmpty()) {
            refusal.Reason = creationFailure;
        }
        ++failures;
        if (search == TFileSearch::GivenFileOnly) {
            m_refusalReason = refusal.Reason;
            return false;
        }
        if (failures == 1 && search == TFileSearch::DatabaseFolder && !refusal.InUse) {
            const QString found = FirstDataFileInFolder();
            if (!found.isEmpty()) {
                global.DatabaseName = found;
            }
            continue;
        }
        const QString message = refusal.Reason.isEmpty()
                                    ? LocateQuestion
                                    : refusal.Reason + QStringLiteral("\n\n") + LocateQuestion;
        if (ShowMessageDialog(message, mtError, mbYes | mbNo, global.LanguageNumber, 1) != mrYes) {
            return false;
        }
        const QString chosen = ChooseOpenFileName(
            {QStringLiteral("Open"), Paths::DatabaseFolder(), QStringLiteral("New Cibarium Calculator"),
             QStringLiteral("Cibarium Calculator Data File (%1)").arg(DataFilePattern)});
        if (!chosen.isEmpty()) {
            global.DatabaseName = QDir::cleanPath(QDir(chosen).absolutePath());
        }
    }

    SaveDatabaseName(global.DatabaseName);
    PrepareOpenFile();
    return true;
}

bool TfrmData::OpenFile(const QString& path, QString* reason) {
    CloseDatabase();
    TFileRefusal refusal;
    if (!Connect(path, &refusal)) {
        *reason = refusal.Reason;
        return false;
    }
    Global().DatabaseName = path;
    PrepareOpenFile();
    return true;
}

void TfrmData::PrepareOpenFile() {
    THourglass hourglass;
    // A language the file has no texts in (a third language chosen with another file) gives way to the
    // language of the user's locale.
    if (!HasLanguageTexts(this, Global().LanguageNumber)) {
        Global().LanguageNumber = LocaleLanguage(QLocale());
    }
    LoadLanguage(this, Global().LanguageNumber);
    ReadSystem();
    for (TDataSet* dataSet : {&qryProduct, &qryRecipe, &qryMeasure, &qryPerson}) {
        dataSet->Open(Database());
    }
    m_changes.NoteFileOpened();
}

TSwitchResult TfrmData::SwitchDatabase(const QString& path, TFileSearch search) {
    const QString previous = Global().DatabaseName;
    SaveDatabaseName(path);
    if (OpenDatabase(search)) {
        return TSwitchResult::Switched;
    }
    SaveDatabaseName(previous);
    return OpenDatabase(TFileSearch::ChosenFileOnly) ? TSwitchResult::PreviousFileKept
                                                     : TSwitchResult::NoFileOpen;
}

void TfrmData::CloseDatabase() {
    for (TDataSet* dataSet : {&qryProduct, &qryRecipe, &qryMeasure, &qryProductTable, &qryGroup, &qryShopping,
                              &qryPerson, &qryDieticianReport}) {
        dataSet->Close();
    }
    m_statements.clear();
    if (!QSqlDatabase::contains(m_connectionName)) {
        return;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    if (m_transactionDepth > 0) {
        m_changes.Drop();
    }
    m_transactionDepth = 0;
    m_transactionFailed = false;
}

bool TfrmData::IsConnected() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase TfrmData::Database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

void TfrmData::SaveDatabaseName(const QString& path) {
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("DatabaseName"), path);
    settings.sync();
}

QString TfrmData::StoredDatabaseName() {
    return UserSettings().value(QStringLiteral("DatabaseName")).toString();
}

qint64 TfrmData::GetSQLValue(const QString& sql, const QVariantMap& params, bool* ok) {
    QSqlQuery* query = nullptr;
    const bool ran = Execute(sql, params, query);
    if (ok != nullptr) {
        *ok = ran;
    }
    if (!ran || !query->next()) {
        return 0;
    }
    const QVariant value = query->value(0);
    query->finish();
    if (value.isNull()) {
        return 0;
    }
    if (value.typeId() == QMetaType::Double) {
        return RoundHalfEven(static_cast<long double>(value.toDouble()));
    }
    return value.toLongLong();
}

bool TfrmData::RunSQL(const QString& sql, const QVariantMap& params, TRunResult* result) {
    if (!IsConnected()) {
        m_lastError = QStringLiteral("No data file is open.");
        LogFailedStatement(sql, m_lastError);
        if (result != nullptr) {
            result->Error = m_lastError;
        }
        return false;
    }
    QSqlQuery* query = nullptr;
    const bool ok = Execute(sql, params, query);
    if (result != nullptr) {
        result->RowsAffected = ok ? query->numRowsAffected() : 0;
        result->LastInsertId = ok ? query->lastInsertId().toLongLong() : 0;
        result->Error = ok ? QString() : query->lastError().text();
    }
    query->finish();
    return ok;
}

bool TfrmData::Execute(const QString& sql, const QVariantMap& params, QSqlQuery*& query) {
    // Statements with numbers pasted in come in many texts: keep the store small.
    constexpr size_t MaxStatements = 200;
    if (m_statements.size() >= MaxStatements && !m_statements.contains(sql)) {
        m_statements.clear();
    }
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.emplace(sql, TStatement{QSqlQuery(Database()), false}).first;
        it->second.Query.setForwardOnly(true);
    }
    TStatement& statement = it->second;
    query = &statement.Query;
    // A statement given fewer values than it has placeholders must not keep the values of its last run:
    // preparing it again clears them.
    if (!statement.Prepared || query->boundValues().size() != params.size()) {
        statement.Prepared = query->prepare(sql);
        if (!statement.Prepared) {
            m_lastError = query->lastError().text();
            LogFailedStatement(sql, m_lastError);
            return false;
        }
    }
    for (auto param = params.cbegin(); param != params.cend(); ++param) {
        query->bindValue(param.key(), param.value());
    }
    if (!query->exec()) {
        m_lastError = query->lastError().text();
        LogFailedStatement(sql, m_lastError);
        return false;
    }
    return true;
}

TStoredQuery TfrmData::ReadStored(const QString& sql, const QVariantMap& params) {
    QSqlQuery* query = nullptr;
    if (!Execute(sql, params, query)) {
        query->finish();
        return TStoredQuery(nullptr);
    }
    return TStoredQuery(query);
}

bool TfrmData::OpenQuery(QSqlQuery& query, const QString& sql, const QVariantMap& params) {
    query.setForwardOnly(true);
    bool ok = query.prepare(sql);
    if (ok) {
        for (auto it = params.cbegin(); it != params.cend(); ++it) {
            query.bindValue(it.key(), it.value());
        }
        ok = query.exec();
    }
    if (!ok) {
        LogFailedStatement(sql, query.lastError().text());
    }
    return ok;
}

bool TfrmData::ReadSystem() {
    QSqlQuery query(Database());
    if (!query.exec(
            QStringLiteral("SELECT System_UseCalories, System_Cycle, System_CycleStart FROM tblSystem")) ||
        !query.next()) {
        return false;
    }
    TGlobalState& global = Global();
    global.UseKcal = query.value(0).toInt() != 0;
    global.MenuCycle = query.value(1).toInt();
    global.MenuCycleStart = QDate::fromString(query.value(2).toString(), Qt::ISODate);
    return true;
}

int TfrmData::DataVersion() {
    return static_cast<int>(GetSQLValue(QStringLiteral("SELECT System_Data FROM tblSystem")));
}

bool TfrmData::WriteSystemValue(const QString& column, const QVariant& value) {
    return RunSQL(QStringLiteral("UPDATE tblSystem SET %1 = :value").arg(column),
                  {{QStringLiteral(":value"), value}});
}

void TfrmData::RefreshDataSet(TDataSet& dataSet) {
    const QVariant seq = dataSet.FieldByName(QStringLiteral("Seq"));
    dataSet.Open(Database());
    if (seq.isNull() || !dataSet.Locate(QStringLiteral("Seq"), seq)) {
        dataSet.SetRecNo(0);
    }
}

bool TfrmData::BeginTransaction() {
    if (m_transactionDepth == 0) {
        if (!IsConnected() || !Database().transaction()) {
            m_lastError =
                IsConnected() ? Database().lastError().text() : QStringLiteral("No data file is open.");
            qCWarning(lcData).noquote() << "A transaction could not begin:" << m_lastError;
            return false;
        }
        m_transactionFailed = false;
        m_changes.Hold();
    }
    ++m_transactionDepth;
    return true;
}

bool TfrmData::EndTransaction(bool commit) {
    if (m_transactionDepth == 0) {
        return false;
    }
    if (!commit) {
        m_transactionFailed = true;
    }
    if (--m_transactionDepth > 0) {
        return !m_transactionFailed;
    }
    QSqlDatabase db = Database();
    if (m_transactionFailed) {
        db.rollback();
        m_changes.Drop();
        return false;
    }
    if (!db.commit()) {
        m_lastError = db.lastError().text();
        qCWarning(lcData).noquote() << "A transaction could not be committed and was rolled back:"
                                    << m_lastError;
        db.rollback();
        m_changes.Drop();
        return false;
    }
    m_changes.Release();
    return true;
}

bool TfrmData::Connect(const QString& path, TFileRefusal* refusal) {
    *refusal = TFileRefusal{CheckDataFileHeader(path)};
    if (refusal->Refused()) {
        qCWarning(lcData).noquote() << "Data file refused:" << refusal->Reason;
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            refusal->Reason =
                QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, db.lastError().text());
        } else if (QString error; !AddNameCollation(db, &error)) {
            refusal->Reason = QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, error);
        } else {
            *refusal = CheckDataFileContents(db);
        }
    }
    if (refusal->Refused()) {
        qCWarning(lcData).noquote() << "Data file refused:" << refusal->Reason;
        CloseDatabase();
        return false;
    }
    return true;
}

QString TfrmData::FirstDataFileInFolder() const {
    const QDir folder(Paths::DatabaseFolder());
    const QStringList files = folder.entryList({DataFilePattern}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : folder.absoluteFilePath(files.first());
}

bool TfrmData::CreateFirstDataFile(QString* path, QString* reason) const {
    const QString folder = Paths::DatabaseFolder();
    if (!QDir().mkpath(folder)) {
        *reason = QStringLiteral("The folder \"%1\" cannot be created.").arg(folder);
        return false;
    }
    const QString target = QDir(folder).absoluteFilePath(FirstDataFileName);
    QString error;
    if (!CopyDataFile(Paths::TemplateFile(Global().LanguageNumber), target, &error)) {
        *reason = QStringLiteral("A new data file cannot be made from the template. %1").arg(error);
        return false;
    }
    *path = target;
    return true;
}
