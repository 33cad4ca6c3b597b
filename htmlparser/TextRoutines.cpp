#include "htmlparser/TextRoutines.h"

#include "htmlparser/ByteBlocks.h"
#include "htmlparser/TextSearch.h"

namespace vornel {

std::string_view ExtractAttributeView(std::string_view Tag, std::string_view Name) {
  const size_t Start = FindIgnoringCase(Tag, Name);
  if (Start == NotFound) return {};
  // Only a double quote, a space and ">" can end the walk before the last character.
  const char* const Data = Tag.data();
  const char* const Last = Data + Tag.size() - 1;
  bool InQuotes = false;
  for (const char* At = Data + Start;; ++At) {
    At = byteblocks::FindFirstOf(Data, At, Last + 1, ' ', '"', '>');
    if (At > Last) return Tag.substr(Start);  // ended at the last character
    if (*At == '"') {
      InQuotes = !InQuotes;
    } else if (*At == '>' || !InQuotes) {
      return Tag.substr(Start, static_cast<size_t>(At - Data) - Start + 1);
    }
    if (At == Last) return Tag.substr(Start);
  }
}

std::string_view QuotedPartView(std::string_view Text, char Quote) {
  const size_t Open = Find(Text, Quote);
  if (Open == NotFound) return Text;
  const size_t Close = Find(Text, Quote, Open + 1);
  if (Close == NotFound) return Text.substr(Open + 1);
  return Text.substr(Open + 1, Close - Open - 1);
}

std::string_view AttributeValueView(std::string_view Attribute) {
  const size_t Equals = Find(Attribute, '=');
  const std::string_view Part = Equals == NotFound ? Attribute : Attribute.substr(Equals + 1);
  return QuotedPartView(Part, Find(Part, '"') != NotFound ? '"' : '\'');
}

// The walk of ExtractAttribute over href="value" ends after the closing quote (or at a ">"
// before it, which sends the tag the long way), and AttributeValue then gives what lies between
// the two quotes, whatever follows.
bool IsLinkTag(std::string_view Tag) {
  return !Tag.empty() && (Tag[0] == 'A' || Tag[0] == 'a') && (Tag.size() == 1 || Tag[1] == ' ');
}

std::string_view HrefValue(std::string_view Tag) {
  const size_t Start = FindIgnoringCase(Tag, "href");
  if (Start != NotFound && Start + 5 < Tag.size() && Tag[Start + 4] == '=' &&
      Tag[Start + 5] == '"') {
    const char* const Data = Tag.data();
    const char* const End = Data + Tag.size();
    const char* const Close = byteblocks::FindFirstOf(Data, Data + Start + 6, End, '"', '>');
    if (Close != End && *Close == '"')
      return Tag.substr(Start + 6, static_cast<size_t>(Close - Data) - Start - 6);
  }
  return AttributeValueView(ExtractAttributeView(Tag, "href"));
}

// The link analysis gives it the address as written with the "MAILTO:" test made ignoring case,
// which is the same as giving it the upper-cased address: every other step looks only at
// characters that upper-casing leaves alone, and the result keeps the positions.
std::string_view AddressFileNameView(std::string_view Address, size_t Separator, bool HasMailto) {
  if (Address.empty()) return {};
  std::string_view Rest = Address;
  if (Separator != NotFound) {
    Rest = Address.substr(Separator + 3);
  } else if (HasMailto) {
    Rest = Address.substr(7);
  }
  const size_t Slash = FindLast(Rest, '/');
  if (Slash != NotFound) Rest = Rest.substr(Slash + 1);
  if (Find(Rest, '.') == NotFound) return {};
  const size_t Query = Find(Rest, '?');
  return Query == NotFound ? Rest : Rest.substr(0, Query);
}

}  // namespace vornel

std::string ExtractAttribute(const std::string& Tag, const std::string& Name) {
  return std::string(vornel::ExtractAttributeView(Tag, Name));
}

std::string AttributeValue(const std::string& Attribute) {
  return std::string(vornel::AttributeValueView(Attribute));
}

std::string QuotedPart(const std::string& Text, char Quote) {
  return std::string(vornel::QuotedPartView(Text, Quote));
}

std::string AddressFileName(const std::string& Address) {
  return std::string(vornel::AddressFileNameView(Address, Address.find("://"),
                                                 vornel::Contains(Address, "MAILTO:")));
}
