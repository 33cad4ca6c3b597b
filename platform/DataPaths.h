#pragma once

#include <QString>
#include <string>

// The data files live beside the program; tests point this folder elsewhere so that they never
// share files.
QString DataDirectory();
void SetDataDirectory(const QString& Directory);  // an empty text restores the program's folder

// The data folder followed by FileName, as the file system's bytes.
std::string DataFilePath(const QString& FileName);
