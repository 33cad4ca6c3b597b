#pragma once

// Reading a tag text as the parser hands it to OnFoundTag: everything between "<" and ">",
// as written. Works on views of the text; nothing here allocates.

#include <cstddef>
#include <string_view>

#include "htmlparser/TextSearch.h"

namespace vornel {

struct THtmlTag {
  std::string_view Name;        // as written; empty for an empty tag text
  std::string_view Attributes;  // the text after the name
  bool End = false;             // "/name"
  bool SelfClosing = false;     // the text ends with "/"
};

// The parts of a tag text. The name ends at the first white space or "/" after it.
THtmlTag ReadTag(std::string_view Tag);

// The case rule of names and addresses: only the letters A to Z change.
inline char Lower(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

inline bool IsHtmlSpace(char C) {
  return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f';
}

// Calls Visit(Name, Value) for each attribute of Attributes, in order: name="value",
// name='value', name=value or a bare name (an empty value). A value whose closing quote is
// missing (the parser ends a tag at a ">" inside a value) runs to the end of the text.
template <typename Visitor>
void ForEachAttribute(std::string_view Attributes, Visitor&& Visit) {
  const std::string_view Text = Attributes;
  const size_t Size = Text.size();
  size_t At = 0;
  while (At < Size) {
    while (At < Size && (IsHtmlSpace(Text[At]) || Text[At] == '/')) ++At;
    const size_t NameStart = At;
    while (At < Size && !IsHtmlSpace(Text[At]) && Text[At] != '=' && Text[At] != '/') ++At;
    const std::string_view Name = Text.substr(NameStart, At - NameStart);
    while (At < Size && IsHtmlSpace(Text[At])) ++At;
    std::string_view Value;
    if (At < Size && Text[At] == '=') {
      ++At;
      while (At < Size && IsHtmlSpace(Text[At])) ++At;
      if (At < Size && (Text[At] == '"' || Text[At] == '\'')) {
        const char Quote = Text[At++];
        const size_t Close = Text.find(Quote, At);
        const size_t End = Close == std::string_view::npos ? Size : Close;
        Value = Text.substr(At, End - At);
        At = End == Size ? Size : End + 1;
      } else {
        const size_t Start = At;
        while (At < Size && !IsHtmlSpace(Text[At])) ++At;
        Value = Text.substr(Start, At - Start);
      }
    }
    if (!Name.empty()) Visit(Name, Value);
  }
}

// The value of the first attribute called Name (ignoring case) in Attributes, as written; empty
// when there is none.
std::string_view AttributeNamed(std::string_view Attributes, std::string_view Name);

}  // namespace vornel
