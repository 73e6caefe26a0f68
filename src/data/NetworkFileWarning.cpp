/*
 * Warns before a data file on a shared filesystem is opened and turns the user's answer into a
 * choice. A file is passed over when it is already listed in the global state or in the user's
 * settings; both lists hold the key made by FileKey, so they must keep using it. Moving to a
 * server is offered only while a handler is set.
 */
#include "NetworkFileWarning.h"

#include "base/DialogHooks.h"
#include "base/FileSystemKind.h"
#include "base/LanguageTexts.h"
#include "base/TGlobalState.h"
#include "base/UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString SilencedKey = QStringLiteral("NetworkFileWarningOff");

// One name per file, however the path was written.
QString FileKey(const QString& path) {
    // canonicalFilePath resolves symbolic links but is empty for a file that does not exist; the
    // absolute path stands in then.
    const QFileInfo info(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// Returns a reference, so that SetMoveToServerHandler can replace the handler in place; it is
// empty until then.
TMoveToServerHandler& MoveHandler() {
    static TMoveToServerHandler handler;
    return handler;
}

bool IsSilenced(const QString& key) {
    return UserSettings().value(SilencedKey).toStringList().contains(key);
}

void Silence(const QString& key) {
    QSettings settings = UserSettings();
    QStringList silenced = settings.value(SilencedKey).toStringList();
    if (!silenced.contains(key)) {
        silenced.append(key);
        settings.setValue(SilencedKey, silenced);
        settings.sync();
    }
}

} // namespace

QString TakeNetworkFileWarning(const QString& path) {
    if (path.isEmpty()) {
        return {};
    }
    const QString key = FileKey(path);
    if (Global().NetworkFilesWarned.contains(key) || IsSilenced(key)) {
        return {};
    }
    const TFileSystem fileSystem = FileSystemOfPath(key);
    if (!fileSystem.Shared) {
        return {};
    }
    // Noted when the text is handed out, not when the user answers: a second call for this file
    // returns an empty text, which AskAboutNetworkFile takes as Open.
    Global().NetworkFilesWarned.append(key);
    return Caption("The data file \"%1\" lies on a network filesystem (%2). The database engine cannot lock "
                   "a file there reliably: when two computers use it at the same time, its data can be "
                   "corrupted. A household used on several computers belongs on a household server.",
                   "Plik danych „%1” leży w sieciowym systemie plików (%2). Silnik bazy danych nie może tam "
                   "niezawodnie zablokować pliku: gdy dwa komputery używają go jednocześnie, jego dane mogą "
                   "ulec uszkodzeniu. Gospodarstwo używane na kilku komputerach powinno być na serwerze "
                   "gospodarstwa.")
        .arg(QDir::toNativeSeparators(key), fileSystem.Type);
}

TNetworkFileChoice AskAboutNetworkFile(const QString& path) {
    const QString warning = TakeNetworkFileWarning(path);
    if (warning.isEmpty()) {
        return TNetworkFileChoice::Open;
    }
    TMessageRequest request;
    request.Text = warning;
    request.Icon = mtWarning;
    request.Buttons = mbOpenAnyway | mbCancel | (MoveHandler() ? mbMoveToServer : 0);
    request.Language = Global().LanguageNumber;
    request.DefaultButton = MoveHandler() ? 3 : 2;
    request.CheckText = Caption("Do not warn again for this file", "Nie ostrzegaj więcej o tym pliku");
    const int answer = ShowMessageDialog(request);
    // The check box arrives as an extra bit in the answer, so it is masked out before the button
    // is compared. A tick given together with Cancel is not stored.
    const int button = answer & ~mrChecked;
    if ((answer & mrChecked) != 0 && button != mrCancel) {
        Silence(FileKey(path));
    }
    if (button == mrOpenAnyway) {
        return TNetworkFileChoice::Open;
    }
    // Any other answer counts as Cancel, so an unexpected one does not open the file.
    return button == mrMoveToServer && MoveHandler() ? TNetworkFileChoice::MoveToServer
                                                     : TNetworkFileChoice::Cancel;
}

// Hands back the previous handler, so a caller can restore it later; an empty one withdraws the
// offer.
TMoveToServerHandler SetMoveToServerHandler(TMoveToServerHandler handler) {
    return std::exchange(MoveHandler(), std::move(handler));
}

void MoveHouseholdToServer(const QString& path) {
    if (MoveHandler()) {
        MoveHandler()(path);
    }
}
