#pragma once

class QTextStream;

// The tool's manual page (troff, man(7)), made from the help of its commands so that the two always agree;
// in the loaded language (English or Polish).
void WriteManualPage(QTextStream& out);
// A bash completion script of the commands, their options and the words their values take.
void WriteBashCompletion(QTextStream& out);
