#pragma once

#include <QString>

// The name of a field of a statement's result as the program spells it ("Product_Name"), for what looks
// fields up by their names (templates of reports among them). A server gives the names in lower case, as it
// folds every name not given in quotes; the statement's own text, else the program's schema, has the name as
// the program writes it. A name the engine gave with capitals is taken as it is.
QString ProgramFieldName(const QString& given, const QString& sql);
