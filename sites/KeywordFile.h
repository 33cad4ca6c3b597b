#pragma once

#include <QString>
#include <array>
#include <string>

#include "htmlparser/StringList.h"
#include "sites/DataFile.h"

// The four keywords remembered in "keys.dat", one line each, from the leftmost keyword box to the
// rightmost. Keywords are bytes in the file and text in the boxes: a box whose text is still the
// one its line was shown as gives back that line's bytes unchanged, also when they are not valid
// in the user's encoding.
//
// A keyword box holds at most BoxLength characters. A longer line is shown cut to that length, and
// a box that still shows that beginning gives back the whole line's bytes, so that the file keeps
// the keyword as it was until the user changes that box.
class TKeywordFile {
 public:
  static constexpr int KeywordCount = 4;
  // The most characters a keyword box holds (its maximum length).
  static constexpr int BoxLength = 32767;
  // The boxes' texts, leftmost first.
  using TTexts = std::array<QString, KeywordCount>;

  static inline const QString FileName = QStringLiteral("keys.dat");

  // Reads "keys.dat"; false when there is none. A file that exists but cannot be read throws
  // EFOpenError; it is then kept, and so is one read only in part: Save leaves it as it is unless
  // a keyword was changed. First removes what interrupted saves of the file left.
  bool Load();
  // Whether Load found a NUL byte in the file and so took only the lines before it.
  bool ReadInPart() const;
  // Whether Load found, among the four lines, one longer than a box holds.
  bool HoldsLongKeyword() const;
  // The line Index (0 to 3) as read, as the boxes show it (cut to BoxLength characters). A file of
  // fewer lines throws EListError ("List index out of bounds (N)") for the first line it lacks.
  QString Keyword(int Index) const;
  // Writes the four texts to "keys.dat", each as the bytes it was read from while it is still
  // their shown form, otherwise as local 8-bit text.
  void Save(const TTexts& Texts) const;

 private:
  std::string SavedBytes(int Index, const QString& Text) const;
  // Whether a text differs from the line it was shown from, or from the empty box of a line
  // that was not read.
  bool Changed(const TTexts& Texts) const;

  StringList Lines;
  TDataFileRead Read;
};
