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

// RunProgram while this process holds the data folder's lock file (DataFolderLockPath), taken
// before the windows read the data files and let go once they have written them at their close,
// so that two windows never overwrite each other's files. When another Quillon window holds it,
// says so on standard error and in a notice that closes by itself within seconds, and gives 1
// without reading or writing any data file. A folder where no lock file can be made (one that
// cannot be written to) is opened as before: no window can overwrite its files.
int RunProgramHoldingTheDataFolder();
