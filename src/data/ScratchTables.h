#pragma once

#include <QString>
#include <QStringList>

class TfrmData;

// Scratch copies of tables, for work that fills tables to compute something and must leave the file as it
// was, even when the file may not be written (opened read-only, on a read-only disk, locked by a copy that
// writes). Each copy is a temporary table of the same name, columns and rows: until the connection closes,
// every statement that names the table reads and writes the copy, and the file is never touched.
[[nodiscard]] bool UseScratchCopies(TfrmData& data, const QStringList& tables, QString* error);

// The tables that preparing a shopping list writes: the persons' marks, the list and its heading.
const QStringList& ShoppingListTables();
