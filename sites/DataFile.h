#pragma once

#include <string>

class StringList;

// How a data file was found at start-up. A file that could not be read whole is kept as it is:
// it is rewritten only once the user has changed its data.
struct TDataFileRead {
  bool PartRead = false;        // the text ended at a NUL byte before the file's end
  bool KeepFileAsItIs = false;  // it could not be read, or was read only in part
};

// Reads the data file Path into Lines by the text-file rules, once the temporary files that
// interrupted saves left beside it are removed; false when there is no such file. A file that
// cannot be read throws EFOpenError, Read telling to keep it.
bool ReadDataFile(const std::string& Path, StringList& Lines, TDataFileRead& Read);

// Whether the file at Path holds a NUL byte. The text-file rules end the text at the first one, so
// such a file is read only in part. False also when the file cannot be read.
bool HoldsNulByte(const std::string& Path);
