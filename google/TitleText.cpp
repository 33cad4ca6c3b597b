/*
 * Turns a title's markup into the text the page shows, in one left-to-right pass. At each "&",
 * ReferenceAt tries a numeric reference through NumberAt, or a named one from the table, and a
 * match is written as one code point. Any other byte is white space, the start of a UTF-8 no-break
 * space, or a plain byte copied as it is. TTitleWriter collects the output and holds each space
 * back until a later character arrives, so a run of white space becomes one space and none is left
 * at either end.
 */
#include "google/TitleText.h"

#include <optional>
#include <string>
#include <string_view>

#include "htmlparser/TagText.h"

namespace {
using vornel::IsHtmlSpace;

constexpr char32_t NoBreakSpace = 0xA0;
constexpr char32_t ReplacementCharacter = 0xFFFD;
// Caps the running number in NumberAt, so that a long run of digits cannot wrap around; any value
// at or above it ends as U+FFFD.
constexpr char32_t NoCharacter = 0x110000;  // above every code point

// The named references that titles use: those the browser engine writes and those of the
// punctuation that titles hold.
struct TNamedReference {
  std::string_view Name;
  char32_t Code;
};
constexpr TNamedReference NamedReferences[] = {
    {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},      {"quot", U'"'},
    {"apos", U'\''},    {"nbsp", 0xA0},     {"middot", 0xB7},  {"times", 0xD7},
    {"laquo", 0xAB},    {"raquo", 0xBB},    {"copy", 0xA9},    {"reg", 0xAE},
    {"ndash", 0x2013},  {"mdash", 0x2014},  {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bull", 0x2022},  {"hellip", 0x2026},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"trade", 0x2122}, {"euro", 0x20AC},
};

// A character reference at the start of Text (which begins with "&"): its character and its
// length; none when Text begins with no reference known here.
struct TReference {
  char32_t Code;
  size_t Length;
};

// With Hex, the letters a to f count in either case.
bool IsDigit(char C, bool Hex) {
  const char L = vornel::Lower(C);
  return (C >= '0' && C <= '9') || (Hex && L >= 'a' && L <= 'f');
}

bool IsNameCharacter(char C) {
  const char L = vornel::Lower(C);
  return (C >= '0' && C <= '9') || (L >= 'a' && L <= 'z');
}

// "&#NNN;" or "&#xHH;", however many digits; a number above every code point stays above.
std::optional<TReference> NumberAt(std::string_view Text) {
  // "&#x2014;" and "&#X2014;" read hex digits from index 3; "&#39;" reads decimal digits from
  // index 2.
  const bool Hex = Text.size() > 2 && vornel::Lower(Text[2]) == 'x';
  size_t At = Hex ? 3 : 2;
  const size_t First = At;
  char32_t Code = 0;
  for (; At < Text.size() && IsDigit(Text[At], Hex); ++At) {
    const char L = vornel::Lower(Text[At]);
    const auto Digit = static_cast<char32_t>(L <= '9' ? L - '0' : L - 'a' + 10);
    // Once Code reaches NoCharacter it stays there: in "&#99999999;", after seven nines Code is
    // 9999999, which is above the cap, so later digits leave it at the cap.
    Code = Code >= NoCharacter ? NoCharacter : Code * (Hex ? 16 : 10) + Digit;
  }
  // "&#;", or digits with no ";" after them, is no reference, so the caller writes the "&" as a
  // plain byte.
  if (At == First || At == Text.size() || Text[At] != ';') return std::nullopt;
  const bool Surrogate = Code >= 0xD800 && Code <= 0xDFFF;
  // Zero, a surrogate or a number past U+10FFFF becomes U+FFFD, while Length still covers the
  // whole reference, so its digits are skipped.
  if (Code == 0 || Surrogate || Code >= NoCharacter) Code = ReplacementCharacter;
  return TReference{Code, At + 1};
}

std::optional<TReference> ReferenceAt(std::string_view Text) {
  if (Text.size() > 1 && Text[1] == '#') return NumberAt(Text);
  size_t At = 1;
  while (At < Text.size() && IsNameCharacter(Text[At])) ++At;
  // A name needs its ";", so "&amp" without one stays literal; for "&amp;", At is 4 and the length
  // is 5.
  if (At == Text.size() || Text[At] != ';') return std::nullopt;
  const std::string_view Name = Text.substr(1, At - 1);
  for (const TNamedReference& Named : NamedReferences)
    if (Named.Name == Name) return TReference{Named.Code, At + 1};
  return std::nullopt;
}

// The title being written: white space held back until a character follows it.
class TTitleWriter {
 public:
  // Sets nothing on an empty title, so leading white space is dropped; a pending space that no
  // character follows is never written, so trailing white space goes too.
  void Space() { SpaceBefore = !Text.empty(); }

  void Character(std::string_view Bytes) {
    if (SpaceBefore) Text += ' ';
    SpaceBefore = false;
    Text.append(Bytes);
  }

  void Code(char32_t Code) {
    // A decoded reference to white space, such as "&nbsp;" or "&#32;", joins the run of spaces
    // instead of being written.
    if (Code == NoBreakSpace || (Code < 0x80 && IsHtmlSpace(static_cast<char>(Code)))) {
      Space();
      return;
    }
    // Encodes as UTF-8: U+2014 gives E2 80 94. Four bytes suffice because NumberAt never returns a
    // value past U+10FFFF.
    char Bytes[4];
    size_t Count = 0;
    if (Code < 0x80) {
      Bytes[Count++] = static_cast<char>(Code);
    } else if (Code < 0x800) {
      Bytes[Count++] = static_cast<char>(0xC0 | (Code >> 6));
      Bytes[Count++] = static_cast<char>(0x80 | (Code & 0x3F));
    } else if (Code < 0x10000) {
      Bytes[Count++] = static_cast<char>(0xE0 | (Code >> 12));
      Bytes[Count++] = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Bytes[Count++] = static_cast<char>(0x80 | (Code & 0x3F));
    } else {
      Bytes[Count++] = static_cast<char>(0xF0 | (Code >> 18));
      Bytes[Count++] = static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
      Bytes[Count++] = static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
      Bytes[Count++] = static_cast<char>(0x80 | (Code & 0x3F));
    }
    Character(std::string_view(Bytes, Count));
  }

  std::string Text;

 private:
  bool SpaceBefore = false;
};
}  // namespace

std::string TitleText(std::string_view Markup) {
  static constexpr std::string_view NoBreakSpaceBytes = "\xC2\xA0";
  TTitleWriter Title;
  size_t At = 0;
  while (At < Markup.size()) {
    const std::string_view Rest = Markup.substr(At);
    // A "&" that starts no known reference falls through and is copied as a plain byte.
    if (Rest[0] == '&') {
      if (const std::optional<TReference> Reference = ReferenceAt(Rest)) {
        Title.Code(Reference->Code);
        At += Reference->Length;
        continue;
      }
    }
    if (IsHtmlSpace(Rest[0])) {
      Title.Space();
      ++At;
    } else if (Rest.starts_with(NoBreakSpaceBytes)) {
      Title.Space();
      At += NoBreakSpaceBytes.size();
    } else {
      // Copies one byte at a time, so multi-byte characters and invalid bytes pass through
      // unchanged.
      Title.Character(Rest.substr(0, 1));
      ++At;
    }
  }
  return std::move(Title.Text);
}
