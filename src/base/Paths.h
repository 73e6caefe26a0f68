#pragma once

#include <QString>

// Where the program finds its read-only resources and where data files live.
// Tests point both folders at temporary folders.
namespace Paths {

// The folder of the executable.
QString ProgramFolder();
// A read-only resource of the program (Template.000, Reports, help) by its name: beside the executable (the
// build tree or an unpacked copy), else in share/cibarium beside the executable's bin folder (an installed
// copy, wherever its prefix), else in the data folder of the prefix the program was built for. When none of
// them holds it, the place beside the executable, so that a message can name where it was looked for.
// With the program folder set by a test, only that folder.
QString ResourcePath(const QString& name);
// The Database folder: below the program folder when the program runs where its resources are (the build
// tree or an unpacked copy) and that folder can be written, else in the user's data folder.
QString DatabaseFolder();
// The template that new data files are copied from: Template.000 holds the sample catalogue under English
// names, Template.pl the same rows under Polish names. A file made while the program speaks Polish (language
// 2) starts from the Polish one; every other language starts from the English one.
QString TemplateFile(int language = 1);

void SetProgramFolder(const QString& folder);
void SetDatabaseFolder(const QString& folder);

} // namespace Paths
