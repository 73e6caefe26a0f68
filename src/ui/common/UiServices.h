#pragma once

// Connects the core's questions, file choices and cursor stack to the windows of the program.
void InstallUiServices();
