#pragma once

class QTextStream;
struct TCliCommand;

// The help of the tool: its commands, the options they share and the exit codes.
void WriteToolHelp(QTextStream& out);
// The help of one command: how to call it, its options and its output.
void WriteCommandHelp(const TCliCommand& command, QTextStream& out);
