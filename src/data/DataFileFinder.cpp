/*
 * Chooses which data file to open and keeps trying until one opens or the search is given up. The
 * path comes from the user's settings, else from the Database folder, else from a new copy of the
 * template. OpenDatabase takes no path, so SwitchDatabase first stores the wanted one in the
 * settings and puts the old one back on failure. Global().DatabaseName follows the path being
 * tried, whereas OpenDatabase writes the settings only after a file has opened.
 */
#include "DataFileFinder.h"

#include "CopyDataFile.h"
#include "DataFileCheck.h"
#include "NetworkFileWarning.h"
#include "base/DialogHooks.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/TGlobalState.h"
#include "base/UserSettings.h"
#include "dmData.h"

#include <QDir>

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

// Files are sorted by name, so the choice is repeatable: "A.dat" is taken before "Cibarium.dat". A
// missing folder gives an empty list and so an empty path.
QString FirstDataFileInFolder() {
    const QDir folder(Paths::DatabaseFolder());
    const QStringList files = folder.entryList({DataFilePattern}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : folder.absoluteFilePath(files.first());
}

// Sets `path` only on success and `reason` only on failure. mkpath also succeeds when the folder
// is already there.
bool CreateFirstDataFile(QString* path, QString* reason) {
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

} // namespace

bool OpenDatabase(TfrmData& data, TFileSearch search, QString* refusalReason) {
    TGlobalState& global = Global();
    QString path = StoredDatabaseName();
    if (path.isEmpty()) {
        path = FirstDataFileInFolder();
    }
    // A new user has no file to locate: the first start makes one from the template.
    QString creationFailure;
    if (path.isEmpty()) {
        QString created;
        if (CreateFirstDataFile(&created, &creationFailure)) {
            path = created;
        }
    }
    global.DatabaseName = path;
    // From here on no file is open until OpenFile succeeds, so a caller that gets false has lost
    // the earlier file and must open it again, as SwitchDatabase does.
    data.CloseDatabase();

    int failures = 0;
    TFileRefusal refusal;
    TNetworkFileChoice choice = TNetworkFileChoice::Open;
    // Captures by reference, so each round asks about and opens the current `path`, and `choice`
    // and `refusal` tell of the latest try.
    const auto opened = [&] {
        choice = AskAboutNetworkFile(path);
        if (choice == TNetworkFileChoice::Cancel) {
            refusal = {Caption("The data file \"%1\" was not opened.", "Nie otwarto pliku danych „%1”.")
                           .arg(QDir::toNativeSeparators(path)),
                       false};
            return false;
        }
        return data.OpenFile(path, &refusal);
    };
    while (!opened()) {
        // A file that another program holds is not broken: it is not passed over for another one.
        if (refusal.InUse && AskToRetry(path)) {
            continue;
        }
        // With no path at all, the reason the template could not be copied tells the user more
        // than a failure to open an empty name.
        if (path.isEmpty() && !creationFailure.isEmpty()) {
            refusal.Reason = creationFailure;
        }
        ++failures;
        if (search == TFileSearch::GivenFileOnly) {
            if (refusalReason != nullptr) {
                *refusalReason = refusal.Reason;
            }
            return false;
        }
        // A file the user chose not to open is not replaced by another one without asking.
        if (failures == 1 && search == TFileSearch::DatabaseFolder && !refusal.InUse &&
            choice != TNetworkFileChoice::Cancel) {
            const QString found = FirstDataFileInFolder();
            if (!found.isEmpty()) {
                path = found;
                global.DatabaseName = path;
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
        // Cancelling the file dialog leaves `path` as it was: the same file is tried again and the
        // question returns. Answering No to the question is the way out.
        if (!chosen.isEmpty()) {
            path = QDir::cleanPath(QDir(chosen).absolutePath());
            global.DatabaseName = path;
        }
    }

    // Reached only with an open file, so a path that failed is not stored here.
    SaveDatabaseName(path);
    // A file that refuses writes still counts as opened: the user is warned and the result stays
    // true.
    if (const QString writeRefusal = data.WriteRefusal(); !writeRefusal.isEmpty()) {
        ShowMessageDialog(writeRefusal, mtWarning, mbOK, global.LanguageNumber, 0);
    }
    if (choice == TNetworkFileChoice::MoveToServer) {
        MoveHouseholdToServer(path);
    }
    return true;
}

TSwitchResult SwitchDatabase(TfrmData& data, const QString& path, TFileSearch search, QString* refusal) {
    // Asked before the open file is closed, so that declining keeps it open.
    const TNetworkFileChoice choice = AskAboutNetworkFile(path);
    if (choice == TNetworkFileChoice::Cancel) {
        return TSwitchResult::Declined;
    }
    // Read before OpenDatabase runs, since that overwrites Global().DatabaseName with each path it
    // tries.
    const QString previous = Global().DatabaseName;
    SaveDatabaseName(path);
    if (OpenDatabase(data, search, refusal)) {
        if (choice == TNetworkFileChoice::MoveToServer) {
            MoveHouseholdToServer(path);
        }
        return TSwitchResult::Switched;
    }
    // The old path must be back in the settings before this second call, which reads it there.
    // ChosenFileOnly keeps the folder's first file from silently taking its place, and passing no
    // `refusal` leaves the first call's reason untouched.
    SaveDatabaseName(previous);
    return OpenDatabase(data, TFileSearch::ChosenFileOnly) ? TSwitchResult::PreviousFileKept
                                                           : TSwitchResult::NoFileOpen;
}

void SaveDatabaseName(const QString& path) {
    QSettings settings = UserSettings();
    settings.setValue(QStringLiteral("DatabaseName"), path);
    settings.sync();
}

QString StoredDatabaseName() {
    // A key that was never written gives an empty text, which sends OpenDatabase to the Database
    // folder.
    return UserSettings().value(QStringLiteral("DatabaseName")).toString();
}
