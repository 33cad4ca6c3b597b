// libFuzzer target over StringList::SetText: the entries must be exactly those of the text-file
// rules (computed here one byte at a time), hold no CR, LF or NUL, and come back unchanged from
// their own Text(); a list that held other entries before, whose memory it fills again, must
// give the same entries, also from a text that lies in one of its own entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "htmlparser/StringList.h"
#include "tests/support/CoreTestSupport.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

// The rules: an entry ends at CR, LF or NUL; after it one CR is skipped if present, then one LF
// if present; NUL ends the whole text; a final line break adds no empty entry.
std::vector<std::string> Reference(std::string_view Text) {
  std::vector<std::string> Result;
  std::string Current;
  bool Open = false;  // characters seen since the last line break
  for (size_t I = 0; I < Text.size(); ++I) {
    const char C = Text[I];
    if (C == '\0') break;
    if (C == '\r' || C == '\n') {
      Result.push_back(Current);
      Current.clear();
      Open = false;
      if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') ++I;
      continue;
    }
    Current += C;
    Open = true;
  }
  if (Open) Result.push_back(Current);
  return Result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  StringList List;
  List.Add("old");
  List.SetText(Text);
  const std::vector<std::string> Got = coretest::Entries(List);
  Check(Got == Reference(Text));
  for (const std::string& Entry : Got)
    Check(Entry.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);

  const std::string Saved = List.Text();
  size_t Length = 0;
  for (const std::string& Entry : Got) Length += Entry.size() + 2;
  Check(Saved.size() == Length);
  StringList Again;
  Again.SetText(Saved);
  Check(coretest::Entries(Again) == Got);
  if (Again.Count() > 0) Again.Delete(0);  // its memory is kept behind the entries
  Again.SetText(Text.substr(Text.size() / 2));
  Again.Clear();
  Again.SetText(Text);
  Check(coretest::Entries(Again) == Got);
  Again.Add(std::string(Text));  // a text in the list's own memory
  Again.SetText(Again[Again.Count() - 1]);
  Check(coretest::Entries(Again) == Got);

  StringList Copy;
  Copy.Assign(List);
  Check(coretest::Entries(Copy) == Got);
  if (Copy.Count() > 0) {
    Copy.Delete(Copy.Count() / 2);
    Check(Copy.Count() + 1 == List.Count());
  }
  bool Threw = false;
  try {
    (void)List[List.Count()];
  } catch (const EListError&) {
    Threw = true;
  }
  Check(Threw);
  return 0;
}
