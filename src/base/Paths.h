#pragma once

#include <QString>

// Where the program finds its read-only resources and where data files live.
// Tests point both folders at temporary folders.
namespace Paths {

// The folder of the executable: Template.000, Reports/, help/.
QString ProgramFolder();
// The Database folder: below the program folder when that can be written, else in the user's data folder.
QString DatabaseFolder();
// The template that new data files are copied from.
QString TemplateFile();

void SetProgramFolder(const QString& folder);
void SetDatabaseFolder(const QString& folder);

} // namespace Paths
