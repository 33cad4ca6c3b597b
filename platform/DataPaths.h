#pragma once

#include <QString>
#include <string>

// The data files live beside the program; tests point this folder elsewhere so that they never
// share files.
QString DataDirectory();
void SetDataDirectory(const QString& Directory);  // an empty text restores the program's folder
// Sets the data folder to the value of the environment variable QUILLON_DATA_DIR when that is set
// and not empty, for the window and the command line alike.
void UseDataDirectoryOfEnvironment();

// The settings file "quillon.ini" in the data folder.
QString SettingsFilePath();
// The lock file "Quillon.lock" in the data folder, which the window holds while it has the data
// files open (see RunProgramHoldingTheDataFolder).
QString DataFolderLockPath();

// The data folder followed by FileName, as the file system's bytes.
std::string DataFilePath(const QString& FileName);
