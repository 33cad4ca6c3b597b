#include "google/TitleText.h"

#include <optional>
#include <string>
#include <string_view>

#include "htmlparser/TagText.h"

namespace {
using vornel::IsHtmlSpace;

constexpr char32_t NoBreakSpace = 0xA0;
constexpr char32_t ReplacementCharacter = 0xFFFD;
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

// The longest reference looked at, "&" and ";" included: longer ones stay as written.
constexpr size_t LongestReference = 12;

// A character reference at the start of Text (which begins with "&"): its character and its
// length; none when Text begins with no reference known here.
struct TReference {
  char32_t Code;
  size_t Length;
};

std::optional<char32_t> NumberCode(std::string_view Digits) {
  const bool Hex = !Digits.empty() && (Digits[0] == 'x' || Digits[0] == 'X');
  if (Hex) Digits.remove_prefix(1);
  if (Digits.empty()) return std::nullopt;
  char32_t Code = 0;
  for (const char C : Digits) {
    unsigned Digit = 0;
    if (C >= '0' && C <= '9') {
      Digit = static_cast<unsigned>(C - '0');
    } else if (Hex && vornel::Lower(C) >= 'a' && vornel::Lower(C) <= 'f') {
      Digit = static_cast<unsigned>(vornel::Lower(C) - 'a' + 10);
    } else {
      return std::nullopt;
    }
    Code = Code >= NoCharacter ? NoCharacter : Code * (Hex ? 16 : 10) + Digit;
  }
  const bool Surrogate = Code >= 0xD800 && Code <= 0xDFFF;
  return Code == 0 || Surrogate || Code >= NoCharacter ? ReplacementCharacter : Code;
}

std::optional<TReference> ReferenceAt(std::string_view Text) {
  const size_t End = Text.substr(0, LongestReference).find(';');
  if (End == std::string_view::npos || End < 2) return std::nullopt;
  const std::string_view Name = Text.substr(1, End - 1);
  if (Name[0] == '#') {
    const std::optional<char32_t> Code = NumberCode(Name.substr(1));
    if (!Code) return std::nullopt;
    return TReference{*Code, End + 1};
  }
  for (const TNamedReference& Named : NamedReferences)
    if (Named.Name == Name) return TReference{Named.Code, End + 1};
  return std::nullopt;
}

// The title being written: white space held back until a character follows it.
class TTitleWriter {
 public:
  void Space() { SpaceBefore = !Text.empty(); }

  void Character(std::string_view Bytes) {
    if (SpaceBefore) Text += ' ';
    SpaceBefore = false;
    Text.append(Bytes);
  }

  void Code(char32_t Code) {
    if (Code == NoBreakSpace || (Code < 0x80 && IsHtmlSpace(static_cast<char>(Code)))) {
      Space();
      return;
    }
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
      Title.Character(Rest.substr(0, 1));
      ++At;
    }
  }
  return std::move(Title.Text);
}
