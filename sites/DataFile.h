#pragma once

#include <string>

// Whether the file at Path holds a NUL byte. The text-file rules end the text at the first one, so
// such a file is read only in part. False also when the file cannot be read.
bool HoldsNulByte(const std::string& Path);
