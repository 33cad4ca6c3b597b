#pragma once

#include <QApplication>
#include <memory>

// The program's application object, set up as every start of the program needs it. Argc and
// Argv must outlive it.
std::unique_ptr<QApplication> MakeApplication(int& Argc, char** Argv);

// The program once its application object is set up: creates the windows, shows the main window,
// handles window messages until the program is asked to end, destroys the windows and gives the
// exit code.
int RunProgram();
