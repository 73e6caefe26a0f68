// The main window's commands on data files: opening another one and creating a new one (never in place of
// the open one).

#include "uMain.h"

#include "base/DialogHooks.h"
#include "base/FileAccess.h"
#include "base/LanguageTexts.h"
#include "base/Paths.h"
#include "base/Progress.h"
#include "base/TCursorList.h"
#include "base/TGlobalState.h"
#include "base/mStrings.h"
#include "data/CopyDataFile.h"
#include "data/DataFileFinder.h"
#include "data/LegacyConvert.h"
#include "data/LegacyFile.h"
#include "data/dmData.h"
#include "ui/common/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// These are numbers of language texts, looked up at each use, so the dialogs follow the language
// loaded at that moment.
constexpr int OpenCaption = 288;
constexpr int CreateCaption = 289;
constexpr int DataFileFilter = 150;
constexpr int ReplaceQuestion = 537;

// Shared by the open and the create dialog, which differ in the caption alone. The & that marks a
// menu key is taken out, so a caption such as "&Open" reads "Open" in the title of the dialog.
TOpenFileRequest DataFileRequest(int caption) {
    TOpenFileRequest request(ReplaceText(LanguageText(caption), QStringLiteral("&"), QString()),
                             Paths::DatabaseFolder(), QString(), LanguageText(DataFileFilter));
    // The same ending that the window accepts for a data file dropped on it.
    request.DefaultSuffix = QStringLiteral("dat");
    return request;
}

// Resolves a relative path against the current folder and folds steps such as "a/../b.dat" into
// "b.dat". The file need not exist, which matters for the target of a new data file.
QString AbsolutePath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Holds the painting of a window and shows the hourglass while a data file is switched.
class TSwitchGuard {
public:
    // The hourglass member is constructed before this body runs and destroyed after the
    // destructor's body, so it covers the whole time in which painting is held.
    explicit TSwitchGuard(QWidget* window) : m_window(window) { m_window->setUpdatesEnabled(false); }
    ~TSwitchGuard() { m_window->setUpdatesEnabled(true); }
    // A copy would switch painting on again as soon as the first of the two was destroyed.
    TSwitchGuard(const TSwitchGuard&) = delete;
    TSwitchGuard& operator=(const TSwitchGuard&) = delete;

private:
    QWidget* m_window;
    THourglass m_hourglass;
};

// Converts a Jet file (a data file of the legacy diet calculator) into a new data file beside it, after
// asking; the new file's path, or empty when the user declined or cancelled or the conversion was refused
// (told).
QString ConvertLegacyFile(const QString& legacy) {
    const QString target = ConvertedFileName(legacy);
    if (Confirm(
            Caption("The file \"%1\" is a Jet database, as the legacy diet calculator wrote its data files. "
                    "It will be converted into a new data file of this program, written beside it as:\n%2\n\n"
                    "The file itself is left as it is. Convert it?",
                    "Plik „%1” jest bazą danych Jet, w jakiej dawny kalkulator diety zapisywał swoje pliki "
                    "danych. Zostanie przekształcony w nowy plik danych tego programu, zapisany obok niego "
                    "jako:\n%2\n\nSam plik pozostanie bez zmian. Przekształcić go?")
                .arg(QDir::toNativeSeparators(legacy), QDir::toNativeSeparators(target))) == TReply::No) {
        return {};
    }
    QString error;
    TConvertOutcome outcome = TConvertOutcome::Refused;
    {
        const std::unique_ptr<TProgress> progress = StartProgress(
            Caption("Converting the legacy data file", "Przekształcanie dawnego pliku danych"), 1);
        outcome = ::ConvertLegacyFile(legacy, target, false, progress.get(), &error);
    }
    if (outcome == TConvertOutcome::Refused) {
        TellError(error);
    }
    return outcome == TConvertOutcome::Converted ? target : QString();
}

void ShowPreviousFileKept() {
    Tell(QStringLiteral(
             "The chosen file could not be opened. The file that was open before is open again:\n%1")
             .arg(Global().DatabaseName));
}

} // namespace

void TfrmMain::OpenDietCalculator1Click() {
    const QString chosen = ChooseOpenFileName(DataFileRequest(OpenCaption));
    if (chosen.isEmpty()) {
        return;
    }
    QString path = AbsolutePath(chosen);
    if (JetHeaderOfFile(path) != TJetHeader::None) {
        path = ConvertLegacyFile(path);
        if (path.isEmpty()) {
            return;
        }
    }
    if (SwitchDataFile(path, TFileSearch::ChosenFileOnly) == TSwitchResult::PreviousFileKept) {
        ShowPreviousFileKept();
    }
}

void TfrmMain::CreateNewDietCalculator1Click() {
    const QString chosen = ChooseSaveFileName(DataFileRequest(CreateCaption));
    if (chosen.isEmpty()) {
        return;
    }
    const QString target = AbsolutePath(chosen);
    // A new file in place of the open one would wipe out the household it holds.
    if (QString refusal; !CheckOutputFile(target, Global().DatabaseName, &refusal)) {
        TellError(refusal);
        return;
    }
    if (QFileInfo::exists(target) &&
        Confirm(LanguageText(ReplaceQuestion).arg(QDir::toNativeSeparators(target))) == TReply::No) {
        return;
    }
    QString error;
    bool copied = false;
    {
        TSwitchGuard guard(this);
        copied = CopyDataFile(Paths::TemplateFile(Global().LanguageNumber), target, &error);
    }
    if (!copied) {
        TellError(QStringLiteral("The new diet calculator file could not be made.\n\n%1").arg(error));
        return;
    }
    if (SwitchDataFile(target, TFileSearch::ChosenFileOnly) == TSwitchResult::PreviousFileKept) {
        ShowPreviousFileKept();
    }
}

TSwitchResult TfrmMain::SwitchDataFile(const QString& path, TFileSearch search, QString* refusal) {
    TSwitchResult result = TSwitchResult::NoFileOpen;
    {
        // The window shows the file opened when the data module tells it.
        TSwitchGuard guard(this);
        result = SwitchDatabase(m_data, path, search, refusal);
    }
    if (result == TSwitchResult::NoFileOpen) {
        // Neither file can be opened: there is nothing left to work on.
        TellError(QStringLiteral("No diet calculator file can be opened. The program will close."));
        close();
    }
    return result;
}
