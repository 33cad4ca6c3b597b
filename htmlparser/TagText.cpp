/*
 * Splits a tag text into name, attribute text and end or self-closing flags, and finds one
 * attribute's value, all as views into the given text.
 */
#include "htmlparser/TagText.h"

namespace vornel {

THtmlTag ReadTag(std::string_view Tag) {
  THtmlTag Result;
  size_t At = 0;
  if (!Tag.empty() && Tag[0] == '/') {
    Result.End = true;
    At = 1;
  }
  const size_t NameStart = At;
  while (At < Tag.size() && !IsHtmlSpace(Tag[At]) && Tag[At] != '/') ++At;
  Result.Name = Tag.substr(NameStart, At - NameStart);
  Result.Attributes = Tag.substr(At);
  // Trailing white space is skipped first, so "br /" and "br/" are both self-closing.
  size_t Last = Tag.size();
  while (Last > At && IsHtmlSpace(Tag[Last - 1])) --Last;
  Result.SelfClosing = Last > At && Tag[Last - 1] == '/';
  return Result;
}

std::string_view AttributeNamed(std::string_view Attributes, std::string_view Name) {
  std::string_view Found;
  // Keeps the first match even when its value is empty, which a test on Found alone would not.
  bool Seen = false;
  ForEachAttribute(Attributes, [&](std::string_view Attribute, std::string_view Value) {
    if (!Seen && EqualsIgnoringCase(Attribute, Name)) {
      Found = Value;
      Seen = true;
    }
  });
  return Found;
}

}  // namespace vornel
