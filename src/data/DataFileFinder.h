#pragma once

#include <QString>

class TfrmData;

// Where OpenDatabase looks when the stored file cannot be opened.
enum class TFileSearch {
    DatabaseFolder, // first the Database folder, then the user (at start-up, where a file may have moved)
    ChosenFileOnly, // straight to the user (the user has just chosen the file)
    GivenFileOnly,  // nobody to ask (a file handed to the program from outside): the reason is kept
};

enum class TSwitchResult {
    Switched,
    PreviousFileKept,
    NoFileOpen,
    Declined, // the user chose not to open the file (it lies on a network filesystem): the open one stays
};

// Finds and opens the data file in the data module (the stored path, the Database folder, a new file from
// the template on the first start, or a file the user locates) and remembers it. False when no file could
// be opened and the user gave up (also when the user chose not to open a file on a network filesystem and
// located none instead); `refusal` (when given) tells why a file given without asking was refused.
bool OpenDatabase(TfrmData& data, TFileSearch search = TFileSearch::DatabaseFolder,
                  QString* refusal = nullptr);
// Opens another data file in place of the open one and remembers it, after the warning of a file on a
// network filesystem (NetworkFileWarning.h). When neither that file nor one the
// user locates can be opened, the file that was open before is opened again.
TSwitchResult SwitchDatabase(TfrmData& data, const QString& path,
                             TFileSearch search = TFileSearch::ChosenFileOnly, QString* refusal = nullptr);

// The remembered path of the data file, in the user's settings.
void SaveDatabaseName(const QString& path);
QString StoredDatabaseName();
