// The four text routines of the tag analysis.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "htmlparser/Vornel.h"
#include "tests/htmlparser/PlainLinkRules.h"
#include "tests/support/CoreTestSupport.h"

namespace {

using plainrules::PlainAddressFileName;
using plainrules::PlainClassification;
using plainrules::Up;

// One case for ExtractAttribute: the tag text, the attribute name, and the expected piece of the
// tag.
struct Case2 {
  std::string A;
  std::string B;
  std::string Expected;
};

// The name is found anywhere in the tag without regard to case. The walk then goes up to and
// including the first space outside double quotes, the first ">", or the last character. Single
// quotes give no protection, so "href='x y'" stops after "x ".
TEST(VornelText, ExtractAttribute) {
  const std::vector<Case2> Cases = {
      {"a href=x.htm", "href", "href=x.htm"},
      {"a HREF=x.htm", "href", "HREF=x.htm"},
      {"A HrEf=x.htm", "HREF", "HrEf=x.htm"},
      {"a href=\"x y\" z", "href", "href=\"x y\" "},
      {"a href='x y' z", "href", "href='x "},
      {"a href=\"x\"y z\" w", "href", "href=\"x\"y "},
      {"a href=x target=y", "href", "href=x "},
      {"a b", "href", ""},
      {"a hre", "href", ""},
      {"a href", "href", "href"},
      {"a href=x>y z", "href", "href=x>"},
      {"a href=\"x>y z\"", "href", "href=\"x>"},
      {"a data-href=1 href=2", "href", "href=1 "},
      {"a title=\"x href y\" href=2", "href", "href "},  // the walk starts outside quotes
      {"href", "href", "href"},
      {"a href=", "href", "href="},
      {"a href= x", "href", "href= "},
      {"x", "X", "x"},
      {"", "href", ""},
      {"a href=x", "", ""},  // an empty name is found nowhere
      {"img src=\xe4.gif", "SRC", "src=\xe4.gif"},
  };
  // The trace joins both inputs, because one tag is used with several names.
  for (const Case2& Case : Cases) {
    SCOPED_TRACE(Case.A + " | " + Case.B);
    EXPECT_EQ(ExtractAttribute(Case.A, Case.B), Case.Expected);
  }
}

TEST(VornelText, ExtractAttributeIgnoresCaseOfLettersOnly) {
  // Only a-z and A-Z match each other: accented letters and other bytes must be equal.
  EXPECT_EQ(ExtractAttribute("a \xc4=1 \xe4=2", "\xe4"), "\xe4=2");
  // "[" and "{" differ only in the bit that separates upper and lower case letters, yet they do
  // not match each other. The pairs "@" and "`", and the two bytes on the line above, differ the
  // same way.
  EXPECT_EQ(ExtractAttribute("a [=1 {=2", "{"), "{=2");
  EXPECT_EQ(ExtractAttribute("a @=1 `=2", "`"), "`=2");
}

// One case for the single-text routines: the input and the expected result.
struct Case1 {
  std::string Text;
  std::string Expected;
};

// The value is the text after the first "=", or the whole text if there is none. If that part
// contains a double quote, QuotedPart takes what follows the first '"'; otherwise it takes what
// follows the first "'". So "href='a\"b'" yields "b'".
TEST(VornelText, AttributeValue) {
  const std::vector<Case1> Cases = {
      {"href=\"x\"", "x"},
      {"href='x'", "x"},
      {"href=x", "x"},
      {"href=x ", "x "},
      {"href", "href"},
      {"href ", "href "},
      {"", ""},
      {"=", ""},
      {"a=b=c", "b=c"},
      {"a=\"b=c\"", "b=c"},
      {"href=\"x", "x"},
      {"href=\"x'y\"", "x'y"},
      {"href='a\"b'", "b'"},
      {"href=\"\"", ""},
      {"href=''", ""},
      {"\"quoted\" rest", "quoted"},
      {"\"quoted\" before=x", "x"},
      {"href=x\"y\"z", "y"},
      {"href='x'y'", "x"},
  };
  for (const Case1& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(AttributeValue(Case.Text), Case.Expected);
  }
}

// The result is the text between the first Quote and the next one. With no Quote the whole text is
// returned, and with no closing Quote the text after the opening one.
TEST(VornelText, QuotedPart) {
  struct Q {
    std::string Text;
    char Quote;
    std::string Expected;
  };
  const std::vector<Q> Cases = {
      {"a'b'c", '\'', "b"},    {"a'b", '\'', "b"},  {"abc", '\'', "abc"},     {"''", '\'', ""},
      {"'", '\'', ""},         {"", '"', ""},       {"\"x\"y\"", '"', "x"},   {"x\"y", '"', "y"},
      {"a'b'c", '"', "a'b'c"}, {"|a|b|", '|', "a"}, {"'a\"b'", '\'', "a\"b"},
  };
  for (const Q& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(QuotedPart(Case.Text, Case.Quote), Case.Expected);
  }
}

TEST(VornelText, AddressFileName) {
  const std::vector<Case1> Cases = {
      {"", ""},
      {"HTTP://X.COM/A/B.HTM", "B.HTM"},
      {"HTTP://X.COM", "X.COM"},
      {"HTTP://X.COM/", ""},
      {"HTTP://X.COM/DIR", ""},
      {"/P.PHP?A=1", "P.PHP"},
      {"/P.PHP?A=1.2", "P.PHP"},
      {"/P?X=/Y", ""},
      {"/P?X=1.5", "P"},  // a dot anywhere after the last "/" will do
      {"MAILTO:JOE@X.COM", "JOE@X.COM"},
      {"XMAILTO:", ""},
      {"XMAILTO:A.B", ":A.B"},  // the first seven characters go, wherever "MAILTO:" stands
      {"FTP://H/F.TAR.GZ", "F.TAR.GZ"},
      {"HTTPS://A.B/C.HTML#TOP", "C.HTML#TOP"},
      {"A://B://C.D", "C.D"},
      {"NEWS://GROUP.NAME", "GROUP.NAME"},
      {"PAGE.HTM", "PAGE.HTM"},
      {"DIR\\FILE.GIF", "DIR\\FILE.GIF"},
      {"../UP/X.JS", "X.JS"},
      {"HTTP://X.COM/A.B/", ""},
      {"NOTHING", ""},
      {"?.", ""},
      {".?", "."},
  };
  for (const Case1& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    EXPECT_EQ(AddressFileName(Case.Text), Case.Expected);
  }
}

// Each call uses inputs in the megabytes, which a quadratic search would make very slow.
TEST(VornelText, LongInputsStayLinear) {
  const std::string Huge(4 << 20, 'a');
  // The name ends in "b" and the text holds only "a", so the name is never found.
  EXPECT_EQ(ExtractAttribute(Huge, std::string(1 << 16, 'a') + "b"), "");
  // The name matches at offset 0 without regard to case, and the walk runs to the final space.
  EXPECT_EQ(ExtractAttribute(Huge + " x", std::string(1 << 16, 'A')), Huge + " ");
  // A quote with no closing quote gives everything after the opening one.
  EXPECT_EQ(AttributeValue("x=\"" + Huge), Huge);
  EXPECT_EQ(AddressFileName(std::string(1 << 20, '/') + "A.B"), "A.B");
}

// The four routines written out plainly from their rules, to check the fast ones on many texts.

std::string PlainQuotedPart(const std::string& Text, char Quote) {
  // This version returns the whole text when it holds no Quote.
  const size_t Open = Text.find(Quote);
  if (Open == std::string::npos) return Text;
  const size_t Close = Text.find(Quote, Open + 1);
  return Close == std::string::npos ? Text.substr(Open + 1)
                                    : Text.substr(Open + 1, Close - Open - 1);
}

std::string PlainAttributeValue(const std::string& Attribute) {
  // Only the first "=" splits off the value, so "a=b=c" yields "b=c".
  const size_t Equals = Attribute.find('=');
  const std::string Part = Equals == std::string::npos ? Attribute : Attribute.substr(Equals + 1);
  // Any double quote in the value picks '"', even when a single quote comes earlier.
  return PlainQuotedPart(Part, Part.find('"') != std::string::npos ? '"' : '\'');
}

std::string PlainExtractAttribute(const std::string& Tag, const std::string& Name) {
  // An empty name would be found at offset 0, so it is handled first and returns an empty string.
  if (Name.empty()) return "";
  // Upper-casing both sides makes the search ignore case, and the offsets still point into the
  // original Tag.
  const size_t Start = Up(Tag).find(Up(Name));
  if (Start == std::string::npos) return "";
  // Only double quotes toggle the state, and the walk starts outside quotes even when the name was
  // found inside some.
  bool InQuotes = false;
  size_t End = Start;
  for (; End < Tag.size(); ++End) {
    if (Tag[End] == '"') InQuotes = !InQuotes;
    // Stopping at the last character keeps End inside Tag, so the substr below never runs past the
    // end.
    if ((Tag[End] == ' ' && !InQuotes) || Tag[End] == '>' || End == Tag.size() - 1) break;
  }
  // The stopping character is included. For "a href=x target=y", Start is 2 and End is 8, which
  // gives "href=x ".
  return Tag.substr(Start, End - Start + 1);
}

// The entries of the lists that the link classification fills, by list name.
std::vector<std::pair<std::string, std::string>> Classification(TParsed& P) {
  // The lists are flattened into (list, entry) pairs, so that after sorting they compare as a
  // multiset whatever their order.
  std::vector<std::pair<std::string, std::string>> Lists;
  for (const auto& [Name, Entries] : coretest::ClassificationLists(P))
    for (const std::string& Entry : Entries) Lists.emplace_back(Name, Entry);
  return Lists;
}

TEST(VornelText, LinksAreClassifiedByTheRulesOnManyAddresses) {
  const std::vector<std::string> Pieces = {
      "http://", "HTTPS://", "ftp://", "FtP:", "mailto:", "MAILTO", "://",  ":",      "/",
      "//",      "\\",       ".",      "?",    "x",       "host",   ".htm", ".PhTmL", ".php3",
      ".gif",    ".JPEG",    ".au",    ".js",  ".class",  ".asp",   ".pl",  ".cgi",   ".cab",
      ".CAB",    "#",        "a.b",    " ",    "=",       "http"};
  // A fixed seed makes every run produce the same addresses, so any failure can be repeated.
  coretest::Xorshift Random(777);
  for (int Round = 0; Round < 30000; ++Round) {
    std::string Address;
    // Each address joins from 0 to 13 pieces, so the empty address is also tested.
    const size_t Count = Random.Next() % 14;
    for (size_t I = 0; I < Count; ++I) Address += Pieces[Random.Next() % Pieces.size()];
    if (Address.find('"') != std::string::npos) continue;
    SCOPED_TRACE(Address);
    // Quoted, and with a prefix of any length before it in the tag.
    TVornel V;
    // From 1 to 20 spaces come before href, so the attribute starts at varying offsets in the tag.
    V.HandleTag("a" + std::string(Random.Next() % 20 + 1, ' ') + "href=\"" + Address + "\"");
    // The quoted address is stored exactly as written, so it is the first Hyperlinks entry.
    ASSERT_EQ(V.Parsed().Hyperlinks[0], Address);
    auto Expected = PlainClassification(Address);
    auto Got = Classification(V.Parsed());
    // Both sides are sorted because the order in which lists are filled is not what is being
    // checked.
    std::sort(Expected.begin(), Expected.end());
    std::sort(Got.begin(), Got.end());
    ASSERT_EQ(Got, Expected);
  }
}

TEST(VornelText, TheRoutinesFollowTheirRulesOnManyTexts) {
  // The alphabet holds the characters the routines react to: quotes, "=", space, ">", "/", ".",
  // "?", ":", a backslash and the letters of href and mailto in both cases.
  const std::string Alphabet = "ahrefHREF\"'= >/.?:MAILTOmailto\\x";
  coretest::Xorshift Random(12345);
  for (int Round = 0; Round < 20000; ++Round) {
    std::string Text;
    const size_t Length = Random.Next() % 70;
    for (size_t I = 0; I < Length; ++I) Text += Alphabet[Random.Next() % Alphabet.size()];
    SCOPED_TRACE(Text);
    // The characters "/" and "." also serve as quote characters, to check that any character works
    // as the delimiter.
    for (char Quote : {'"', '\'', '/', '.'})
      ASSERT_EQ(QuotedPart(Text, Quote), PlainQuotedPart(Text, Quote));
    ASSERT_EQ(AttributeValue(Text), PlainAttributeValue(Text));
    // The names include "=" and repeated or longer names, so that matches at odd offsets are also
    // compared.
    for (const char* Name : {"href", "HREF", "a", "=", "hrefhref", "mailto:x"})
      ASSERT_EQ(ExtractAttribute(Text, Name), PlainExtractAttribute(Text, Name));
    // AddressFileName is checked on both the upper-cased text and the raw text, since lower-case
    // letters may reach it too.
    ASSERT_EQ(AddressFileName(Up(Text)), PlainAddressFileName(Up(Text)));
    ASSERT_EQ(AddressFileName(Text), PlainAddressFileName(Text));
    // An A tag made of it: its address is AttributeValue(ExtractAttribute(...)).
    TVornel V;
    // Adding "a " in front makes the text an A tag, whose address must equal the plain routines
    // combined.
    V.HandleTag("a " + Text);
    ASSERT_EQ(V.Parsed().Hyperlinks[0],
              PlainAttributeValue(PlainExtractAttribute("a " + Text, "href")));
  }
}

}  // namespace
