#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of 8-bit text entries with the program's text-file rules: entries are read
// from a text cut at CR, LF, CR LF (and LF CR as two breaks) up to the first NUL byte, and
// written each followed by CR LF. A file is saved as ReplaceFileAtomically writes: whole, through a
// temporary file beside it; a save through a symbolic link replaces the file that the link leads
// to, and the link stays.
//
// A list keeps the memory of the entries that it no longer holds (after Clear, Delete or a
// SetText that gave fewer entries) and fills it again first, so that a list filled again and
// again, as the parser's lines are page after page, allocates only for what outgrows its past.
class StringList {
 public:
  StringList() = default;
  StringList(const StringList& Other);  // copies the entries, not the memory kept
  StringList& operator=(const StringList& Other);
  StringList(StringList&& Other) noexcept;
  StringList& operator=(StringList&& Other) noexcept;
  ~StringList() = default;

  int Count() const;
  const std::string& operator[](int Index) const;  // out of range: throws EListError
  std::string& operator[](int Index);
  void Add(std::string Entry);
  void AddCopy(std::string_view Entry);  // Add(std::string(Entry)), in kept memory if there is
  void Delete(int Index);
  void Clear();
  void Assign(const StringList& Other);
  void SetText(std::string_view Text);
  std::string Text() const;
  void LoadFromFile(const std::string& Path);      // throws EFOpenError; the list stays as it was
  void SaveToFile(const std::string& Path) const;  // throws EFCreateError; the old file stays whole

 private:
  void CheckIndex(int Index) const;
  bool HoldsBytesOf(std::string_view Text) const;

  // The first Used strings are the entries; the others only keep their memory for later ones.
  std::vector<std::string> Strings;
  size_t Used = 0;
};

// Removes what saves of Path that were interrupted (a kill, a power cut) left beside the file it
// is saved to: the temporary files of processes that no longer run.
void RemoveStaleTemporaryFiles(const std::string& Path);

// Writes Content to Path, or to the file its links lead to, through a temporary file that replaces
// it only once it is complete and on disk; returns 0 or the errno value of the failure, leaving
// the old file untouched. SaveToFile saves this way. Only a regular file, or a name that no file
// has yet, is replaced so: an existing character device, pipe or socket (/dev/stdout, a terminal,
// a named pipe) is written into as it is, and its failures are the system's (ENOSPC for a full
// device); anything else is refused, a folder with EISDIR, another kind of file (a block device)
// with ENOTSUP.
int ReplaceFileAtomically(const std::string& Path, std::string_view Content);

// Whether ReplaceFileAtomically could write Path now, found without writing it or leaving anything
// behind: returns 0 or the errno value that the save would fail with at once (EISDIR for a folder,
// ENOENT for a missing folder above it, EACCES for a folder that cannot be written to, ...). The
// save's temporary file is made and removed again; a device, pipe or socket is not opened, only
// its kind and its permission are checked, so that a pipe without a reader keeps nobody waiting.
int CheckFileReplaceable(const std::string& Path);

// "List index out of bounds (N)".
class EListError : public std::out_of_range {
 public:
  explicit EListError(int Index);
};

// "Cannot open file "PATH". REASON".
class EFOpenError : public std::runtime_error {
 public:
  EFOpenError(const std::string& Path, int ErrorCode);
};

// "Cannot create file "PATH". REASON".
class EFCreateError : public std::runtime_error {
 public:
  EFCreateError(const std::string& Path, int ErrorCode);
};
