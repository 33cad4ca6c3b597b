#include "app/OrganicResults.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/HtmlTagText.h"
#include "app/ResultAddress.h"
#include "htmlparser/Vornel.h"

namespace {

// A heading at least this many elements deeper than results before and after it lies in a block
// inside the list of results.
constexpr int NestedDepth = 3;

// Why the headings inside an element are no organic results; inherited by all of its content.
enum : uint8_t {
  InAdBlock = 1,
  InHiddenPart = 2,
  InExpanderPart = 4,
};

enum class TNameKind : uint8_t {
  Normal,
  Void,      // never has content or an end tag: BR, IMG, ...
  RawText,   // content that is no markup to a browser with scripts on: SCRIPT, STYLE, ...
  Template,  // content that is never shown
};

TNameKind KindOfName(std::string_view Lower) {
  static const std::unordered_map<std::string_view, TNameKind> Kinds = {
      {"area", TNameKind::Void},        {"base", TNameKind::Void},
      {"br", TNameKind::Void},          {"col", TNameKind::Void},
      {"embed", TNameKind::Void},       {"hr", TNameKind::Void},
      {"img", TNameKind::Void},         {"input", TNameKind::Void},
      {"link", TNameKind::Void},        {"meta", TNameKind::Void},
      {"param", TNameKind::Void},       {"source", TNameKind::Void},
      {"track", TNameKind::Void},       {"wbr", TNameKind::Void},
      {"keygen", TNameKind::Void},      {"frame", TNameKind::Void},
      {"script", TNameKind::RawText},   {"style", TNameKind::RawText},
      {"noscript", TNameKind::RawText}, {"textarea", TNameKind::RawText},
      {"xmp", TNameKind::RawText},      {"iframe", TNameKind::RawText},
      {"noembed", TNameKind::RawText},  {"noframes", TNameKind::RawText},
      {"template", TNameKind::Template}};
  const auto Found = Kinds.find(Lower);
  return Found == Kinds.end() ? TNameKind::Normal : Found->second;
}

// Whether a style attribute's value holds "display:none", ignoring case and white space.
bool HidesElement(std::string_view Style) {
  static constexpr std::string_view Wanted = "display:none";
  size_t Matched = 0;
  for (const char C : Style) {
    if (IsHtmlSpace(C)) continue;
    const char L = Lower(C);
    Matched = L == Wanted[Matched] ? Matched + 1 : (L == Wanted[0] ? 1 : 0);
    if (Matched == Wanted.size()) return true;
  }
  return false;
}

bool IsAdBlockId(std::string_view Id) { return Id == "tads" || Id == "tadsb" || Id == "bottomads"; }

// A heading with a usable link: a result unless the rules say otherwise.
struct THeading {
  std::string Link;
  int Depth = 0;  // of its H3 element
  uint8_t Context = 0;
  bool Ad = false;
  int NextOfParent = -1;  // the previous heading whose link's parent element is the same
};

struct TElement {
  int Name = 0;
  uint8_t Context = 0;
  bool HoldsAdLink = false;  // a child A bears an ad click mark
  bool AwaitsLink = false;   // an H3 outside any A, whose link is still to come
  int LastHeading = -1;      // the last heading whose link is a child of this element
};

// An open A element.
struct TOpenLink {
  std::optional<std::string> Address;  // as a result's
  bool Ad = false;
  bool Used = false;  // its address already stands for a heading
  int Element = 0;    // its place in the stack of open elements
};

// The walk through the page's tags, in order, keeping the stack of open elements.
class TOrganicScan {
 public:
  TOrganicScan() {
    AnchorName = NameId("a");
    HeadingName = NameId("h3");
  }

  void Tag(std::string_view Text) {
    const THtmlTag Parts = ReadTag(Text);
    if (Parts.Name.empty()) return;
    if (!RawTextEnd.empty()) {
      if (Parts.End && EqualsIgnoringCase(Parts.Name, RawTextEnd)) RawTextEnd = {};
      return;
    }
    if (Parts.Name[0] == '!' || Parts.Name[0] == '?') return;
    const int Name = NameId(Parts.Name);
    if (Parts.End) {
      Close(Name);
    } else {
      Open(Name, Parts, Text);
    }
  }

  std::vector<std::string> Results() const;

 private:
  int NameId(std::string_view Name);
  void Open(int Name, const THtmlTag& Parts, std::string_view Text);
  uint8_t OwnContext(std::string_view Attributes);
  void OpenLink(std::string_view Attributes, std::string_view Text);
  void OpenHeading();
  void AddHeading(TOpenLink& Link, int Depth, uint8_t Context, int Parent);
  void MarkAdLinkIn(int Parent);
  void Close(int Name);

  std::unordered_map<std::string, int> NameIds;
  std::vector<std::string_view> Names;  // by id: views of the keys of NameIds
  std::vector<TNameKind> Kinds;         // by id
  std::vector<int> OpenCount;           // by id: how many elements of the name are open
  std::string LowerName;
  int AnchorName = 0, HeadingName = 0;

  std::vector<TElement> Stack;
  std::vector<TOpenLink> OpenLinks;  // the open A elements, innermost last
  std::vector<int> OpenHeadings;     // the places of the open H3 elements, innermost last
  std::string_view RawTextEnd;       // the name of the raw-text element being skipped
  std::unordered_set<std::string> ExpanderParts;  // ids named by expanders' aria-controls
  std::vector<THeading> Headings;
};

int TOrganicScan::NameId(std::string_view Name) {
  LowerName.assign(Name);
  for (char& C : LowerName) C = Lower(C);
  const auto [Entry, Added] = NameIds.try_emplace(LowerName, static_cast<int>(Names.size()));
  if (Added) {
    Names.push_back(Entry->first);
    Kinds.push_back(KindOfName(Entry->first));
    OpenCount.push_back(0);
  }
  return Entry->second;
}

void TOrganicScan::Open(int Name, const THtmlTag& Parts, std::string_view Text) {
  const TNameKind Kind = Kinds[static_cast<size_t>(Name)];
  if (Kind == TNameKind::RawText) {
    RawTextEnd = Names[static_cast<size_t>(Name)];
    return;
  }
  uint8_t Context = OwnContext(Parts.Attributes);
  if (Kind == TNameKind::Void || Parts.SelfClosing) return;
  if (Kind == TNameKind::Template) Context |= InHiddenPart;
  if (!Stack.empty()) Context |= Stack.back().Context;
  Stack.push_back({Name, Context});
  ++OpenCount[static_cast<size_t>(Name)];
  if (Name == AnchorName) {
    OpenLink(Parts.Attributes, Text);
  } else if (Name == HeadingName) {
    OpenHeading();
  }
}

// The context that an element's own attributes give its content. Also notes the parts that an
// expander names, for the elements that follow.
uint8_t TOrganicScan::OwnContext(std::string_view Attributes) {
  uint8_t Context = 0;
  std::string_view Id, Controls;
  bool Expander = false;
  ForEachAttribute(Attributes, [&](std::string_view Name, std::string_view Value) {
    if (EqualsIgnoringCase(Name, "id")) {
      Id = Value;
    } else if (EqualsIgnoringCase(Name, "style")) {
      if (HidesElement(Value)) Context |= InHiddenPart;
    } else if (EqualsIgnoringCase(Name, "hidden")) {
      Context |= InHiddenPart;
    } else if (EqualsIgnoringCase(Name, "aria-expanded")) {
      Expander = true;
    } else if (EqualsIgnoringCase(Name, "aria-controls")) {
      Controls = Value;
    } else if (EqualsIgnoringCase(Name, "data-text-ad")) {
      Context |= InAdBlock;
    }
  });
  if (Expander) {
    ForEachAttribute(Controls, [&](std::string_view Controlled, std::string_view) {
      ExpanderParts.emplace(Controlled);
    });
  }
  if (!Id.empty()) {
    if (IsAdBlockId(Id)) Context |= InAdBlock;
    if (!ExpanderParts.empty() && ExpanderParts.contains(std::string(Id)))
      Context |= InExpanderPart;
  }
  return Context;
}

void TOrganicScan::OpenLink(std::string_view Attributes, std::string_view Text) {
  const int Element = static_cast<int>(Stack.size()) - 1;
  TOpenLink Link{ResultAddress(AttributeNamed(Attributes, "href")), HoldsAdClickMark(Text), false,
                 Element};
  if (Link.Ad) MarkAdLinkIn(Element - 1);
  OpenLinks.push_back(std::move(Link));
  // The older form: the link inside its heading.
  if (OpenHeadings.empty()) return;
  const int Heading = OpenHeadings.back();
  TElement& HeadingElement = Stack[static_cast<size_t>(Heading)];
  if (!HeadingElement.AwaitsLink || !OpenLinks.back().Address) return;
  HeadingElement.AwaitsLink = false;
  AddHeading(OpenLinks.back(), Heading, Stack.back().Context, Element - 1);
}

void TOrganicScan::OpenHeading() {
  const int Heading = static_cast<int>(Stack.size()) - 1;
  OpenHeadings.push_back(Heading);
  if (OpenLinks.empty()) {
    Stack.back().AwaitsLink = true;
    return;
  }
  // The newer form: the heading inside its link.
  TOpenLink& Link = OpenLinks.back();
  if (!Link.Used) AddHeading(Link, Heading, Stack.back().Context, Link.Element - 1);
}

void TOrganicScan::AddHeading(TOpenLink& Link, int Depth, uint8_t Context, int Parent) {
  Link.Used = true;
  if (!Link.Address) return;
  THeading Heading{*Link.Address, Depth, Context, Link.Ad};
  if (Parent >= 0) {
    TElement& ParentElement = Stack[static_cast<size_t>(Parent)];
    Heading.Ad = Heading.Ad || ParentElement.HoldsAdLink;
    Heading.NextOfParent = ParentElement.LastHeading;
    ParentElement.LastHeading = static_cast<int>(Headings.size());
  }
  Headings.push_back(std::move(Heading));
}

// An A that bears an ad click mark makes every heading whose link stands beside it an ad,
// whether that link comes before or after it.
void TOrganicScan::MarkAdLinkIn(int Parent) {
  if (Parent < 0) return;
  TElement& ParentElement = Stack[static_cast<size_t>(Parent)];
  if (ParentElement.HoldsAdLink) return;
  ParentElement.HoldsAdLink = true;
  for (int At = ParentElement.LastHeading; At >= 0;
       At = Headings[static_cast<size_t>(At)].NextOfParent)
    Headings[static_cast<size_t>(At)].Ad = true;
}

// An end tag closes the innermost open element of its name and every element inside it; an end
// tag with no open element of its name is ignored.
void TOrganicScan::Close(int Name) {
  if (OpenCount[static_cast<size_t>(Name)] == 0) return;
  while (true) {
    const int Top = Stack.back().Name;
    const int Place = static_cast<int>(Stack.size()) - 1;
    --OpenCount[static_cast<size_t>(Top)];
    if (!OpenLinks.empty() && OpenLinks.back().Element == Place) OpenLinks.pop_back();
    if (!OpenHeadings.empty() && OpenHeadings.back() == Place) OpenHeadings.pop_back();
    Stack.pop_back();
    if (Top == Name) return;
  }
}

// The headings at the level of the list of results. A heading at least NestedDepth deeper than
// one before it and one after it lies in a block inside the list (the sitelinks of a result, the
// answers of a question box). Headings before the list's first, each that much deeper than one
// after them, are a block above the list (cards, answers) when there are several; a single one
// is a result shown above the others (a featured snippet's source).
std::vector<const THeading*> ListLevel(const std::vector<const THeading*>& Headings) {
  std::vector<int> LaterLeast(Headings.size() + 1, INT_MAX);  // least depth from each place on
  for (size_t At = Headings.size(); At-- > 0;)
    LaterLeast[At] = std::min(LaterLeast[At + 1], Headings[At]->Depth);
  std::vector<const THeading*> Level;
  size_t Above = 0;  // headings above the list, at the start of Level
  int EarlierLeast = INT_MAX;
  for (size_t At = 0; At < Headings.size(); ++At) {
    const int Outer = Headings[At]->Depth - NestedDepth;
    const bool OuterBefore = EarlierLeast <= Outer, OuterAfter = LaterLeast[At + 1] <= Outer;
    EarlierLeast = std::min(EarlierLeast, Headings[At]->Depth);
    if (OuterBefore && OuterAfter) continue;
    if (OuterAfter && Above == Level.size()) ++Above;
    Level.push_back(Headings[At]);
  }
  if (Above > 1) Level.erase(Level.begin(), Level.begin() + static_cast<std::ptrdiff_t>(Above));
  return Level;
}

std::vector<std::string> TOrganicScan::Results() const {
  std::vector<const THeading*> Shown;
  for (const THeading& Heading : Headings)
    if (!Heading.Ad && Heading.Context == 0) Shown.push_back(&Heading);
  std::vector<std::string> Links;
  std::unordered_set<std::string_view> Seen;
  for (const THeading* Heading : ListLevel(Shown))
    if (Seen.insert(Heading->Link).second) Links.push_back(Heading->Link);
  return Links;
}

}  // namespace

std::vector<std::string> OrganicResultLinks(std::string_view BodyHtml) {
  TOrganicScan Scan;
  TVornel Parser;
  Parser.OnFoundTag = [&Scan](TVornel&, const std::string& Tag) { Scan.Tag(Tag); };
  Parser.HTML().SetText(BodyHtml);
  Parser.Parse();
  return Scan.Results();
}
