#pragma once

// The four text routines of the tag analysis, and the forms of them on views that the analysis
// itself uses (a view of a part of their argument, never a copy).

#include <cstddef>
#include <string>
#include <string_view>

// The attribute text, name and value, at the first place where Name occurs in Tag (ignoring case).
std::string ExtractAttribute(const std::string& Tag, const std::string& Name);
// The value part of an attribute text, without its quotes.
std::string AttributeValue(const std::string& Attribute);
// The part of Text inside the first pair of Quote characters.
std::string QuotedPart(const std::string& Text, char Quote);
// The file-name part of an upper-cased address, or empty text.
std::string AddressFileName(const std::string& Address);

namespace vornel {

std::string_view ExtractAttributeView(std::string_view Tag, std::string_view Name);
std::string_view AttributeValueView(std::string_view Attribute);
std::string_view QuotedPartView(std::string_view Text, char Quote);
// AddressFileName, told where the address's first "://" is (NotFound: nowhere) and whether it
// contains "MAILTO:".
std::string_view AddressFileNameView(std::string_view Address, size_t Separator, bool HasMailto);

// AttributeValue(ExtractAttribute(Tag, "href")), in one pass over the value in the usual case of
// href="value".
std::string_view HrefValue(std::string_view Tag);

// Whether Tag is the text of an A start tag as the tag analysis reads names (up to the first
// space): "A" alone or followed by a space, in either case. The analysis lists the HrefValue of
// each such tag in Hyperlinks.
bool IsLinkTag(std::string_view Tag);

}  // namespace vornel
