#pragma once

#include <QString>
#include <array>
#include <string>

#include "htmlparser/StringList.h"

// The four keywords remembered in "keys.dat", one line each, from the leftmost keyword box to the
// rightmost. Keywords are bytes in the file and text in the boxes: a box whose text is still the
// one its line was shown as gives back that line's bytes unchanged, also when they are not valid
// in the user's encoding.
class TKeywordFile {
 public:
  static constexpr int KeywordCount = 4;
  // The boxes' texts, leftmost first.
  using TTexts = std::array<QString, KeywordCount>;

  // Reads "keys.dat"; false when there is none. A file that exists but cannot be read throws
  // EFOpenError and is then kept: Save leaves it as it is.
  bool Load();
  // The line Index (0 to 3) as read, as the boxes show it. A file of fewer lines throws
  // EListError ("List index out of bounds (N)") for the first line it lacks.
  QString Keyword(int Index) const;
  // Writes the four texts to "keys.dat", each as the bytes it was read from while it is still
  // their shown form, otherwise as local 8-bit text.
  void Save(const TTexts& Texts) const;

 private:
  std::string SavedBytes(int Index, const QString& Text) const;

  StringList Lines;
  bool KeepUnreadFile = false;
};
