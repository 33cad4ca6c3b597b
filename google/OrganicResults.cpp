#include "google/OrganicResults.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "google/ResultAddress.h"
#include "google/TitleText.h"
#include "htmlparser/TagText.h"
#include "htmlparser/TextRoutines.h"
#include "htmlparser/Vornel.h"

namespace {
using vornel::AttributeNamed;
using vornel::EqualsIgnoringCase;
using vornel::ForEachAttribute;
using vornel::IsHtmlSpace;
using vornel::Lower;
using vornel::ReadTag;
using vornel::THtmlTag;

// A heading at least this many elements deeper than results before and after it lies in a block
// inside the list of results.
constexpr int NestedDepth = 3;

// A page whose role="heading" titles inside links outnumber its H3 titles more than this many
// times is a phone's page.
constexpr size_t PhoneTitlesPerH3 = 4;

// Why the headings inside an element are no organic results; inherited by all of its content.
enum : uint8_t {
  InAdBlock = 1,
  InHiddenPart = 2,
  InExpanderPart = 4,
  InTable = 8,        // the cells of a table: the sections of a site beneath its result
  BesideColumn = 16,  // a complementary part beside the main column; hides nothing
};
constexpr uint8_t HidesResults = InAdBlock | InHiddenPart | InExpanderPart | InTable;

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

// How a heading is marked.
enum class THeadingKind : uint8_t {
  InLink,     // an H3 inside its link
  HoldsLink,  // an H3 holding its link
  Role,       // an element with role="heading" inside its link
};

// A heading with a usable link: a result unless the rules say otherwise.
struct THeading {
  std::string Link;
  int LinkOrdinal = 0;  // TOrganicResult::LinkOrdinal
  int Depth = 0;        // of its heading element
  uint8_t Context = 0;
  bool Ad = false;
  THeadingKind Kind = THeadingKind::InLink;
  int Joint = 0;          // how many elements hold both this heading and the one before it
  int NextOfParent = -1;  // the previous heading whose link's parent element is the same
  // How many elements hold both it and the last card title between the heading before it and
  // it (-1: none).
  int TitleJoint = -1;
  // The titles of cards (role="heading", with no result link) after it and before the next
  // heading: for each, how many elements hold both it and this heading.
  std::vector<int> Cards;
  std::string Title;  // once its element has ended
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
  int Ordinal = 0;                     // TOrganicResult::LinkOrdinal of its address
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
    TableName = NameId("table");
  }

  void Tag(std::string_view Text) {
    CountLink(Text);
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

  void Text(std::string_view Text) {
    if (TitleElement < 0 || !RawTextEnd.empty()) return;
    if (Stack.back().Context & InHiddenPart) return;
    TitleMarkup.append(Text);
  }

  std::vector<TOrganicResult> Results() const;

 private:
  int NameId(std::string_view Name);
  void CountLink(std::string_view Text);
  void Open(int Name, const THtmlTag& Parts, std::string_view Text);
  uint8_t OwnContext(std::string_view Attributes, bool& RoleHeading);
  void OpenLink(std::string_view Attributes, std::string_view Text);
  void OpenHeading(THeadingKind Kind);
  void AddHeading(TOpenLink& Link, int Depth, THeadingKind Kind, int Parent);
  void MarkAdLinkIn(int Parent);
  void TitleOf(int Element, int Heading);
  void Close(int Name);

  std::unordered_map<std::string, int> NameIds;
  std::vector<std::string_view> Names;  // by id: views of the keys of NameIds
  std::vector<TNameKind> Kinds;         // by id
  std::vector<int> OpenCount;           // by id: how many elements of the name are open
  std::string LowerName;
  int AnchorName = 0, HeadingName = 0, TableName = 0;

  // The links of the page as the parser lists them (every A tag, also in raw text), by address:
  // how many so far; and the address and ordinal of the tag in hand when it is one.
  std::unordered_map<std::string, int> LinksSeen;
  std::string_view TagLink;
  int TagLinkOrdinal = 0;

  std::vector<TElement> Stack;
  std::vector<TOpenLink> OpenLinks;  // the open A elements, innermost last
  std::vector<int> OpenHeadings;     // the places of the open H3 elements, innermost last
  std::string_view RawTextEnd;       // the name of the raw-text element being skipped
  std::unordered_set<std::string> ExpanderParts;  // ids named by expanders' aria-controls
  std::vector<THeading> Headings;
  int LeastOpen = 0;         // the fewest elements open since the last heading
  int LeastSinceTitle = -1;  // the same since the last card title after it (-1: none)
  // The open heading element whose text is being collected (-1: none), the heading it titles
  // (-1: none yet, an H3 whose link may still come) and its text so far, as written.
  int TitleElement = -1;
  int TitleHeading = -1;
  std::string TitleMarkup;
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

void TOrganicScan::CountLink(std::string_view Text) {
  TagLinkOrdinal = 0;
  if (!vornel::IsLinkTag(Text)) return;
  TagLink = vornel::HrefValue(Text);
  TagLinkOrdinal = ++LinksSeen[std::string(TagLink)];
}

void TOrganicScan::Open(int Name, const THtmlTag& Parts, std::string_view Text) {
  const TNameKind Kind = Kinds[static_cast<size_t>(Name)];
  if (Kind == TNameKind::RawText) {
    RawTextEnd = Names[static_cast<size_t>(Name)];
    return;
  }
  bool RoleHeading = false;
  uint8_t Context = OwnContext(Parts.Attributes, RoleHeading);
  if (Kind == TNameKind::Void || Parts.SelfClosing) return;
  if (Kind == TNameKind::Template) Context |= InHiddenPart;
  if (Name == TableName) Context |= InTable;
  if (!Stack.empty()) Context |= Stack.back().Context;
  Stack.push_back({Name, Context});
  ++OpenCount[static_cast<size_t>(Name)];
  if (Name == AnchorName) {
    OpenLink(Parts.Attributes, Text);
  } else if (Name == HeadingName) {
    if (TitleElement < 0) TitleOf(static_cast<int>(Stack.size()) - 1, -1);
    OpenHeading(THeadingKind::InLink);
  } else if (RoleHeading) {
    const size_t Before = Headings.size();
    OpenHeading(THeadingKind::Role);
    // No result's title: a shown one titles cards or a block.
    if (Headings.size() == Before && (Context & HidesResults) == 0) {
      if (!Headings.empty()) Headings.back().Cards.push_back(LeastOpen);
      LeastSinceTitle = static_cast<int>(Stack.size());
    }
  }
}

// The context that an element's own attributes give its content, and whether it has the role
// of a heading. Also notes the parts that an expander names, for the elements that follow.
uint8_t TOrganicScan::OwnContext(std::string_view Attributes, bool& RoleHeading) {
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
    } else if (EqualsIgnoringCase(Name, "role")) {
      RoleHeading = EqualsIgnoringCase(Value, "heading");
      if (EqualsIgnoringCase(Value, "complementary")) Context |= BesideColumn;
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
  TOpenLink Link{ResultAddress(AttributeNamed(Attributes, "href")), 0, HoldsAdClickMark(Text),
                 false, Element};
  // A redirect's target, or an A the parser does not list, is no link of the page to its address.
  if (TagLinkOrdinal > 0 && Link.Address == TagLink) Link.Ordinal = TagLinkOrdinal;
  if (Link.Ad) MarkAdLinkIn(Element - 1);
  OpenLinks.push_back(std::move(Link));
  // The older form: the link inside its heading.
  if (OpenHeadings.empty()) return;
  const int Heading = OpenHeadings.back();
  TElement& HeadingElement = Stack[static_cast<size_t>(Heading)];
  if (!HeadingElement.AwaitsLink || !OpenLinks.back().Address) return;
  HeadingElement.AwaitsLink = false;
  AddHeading(OpenLinks.back(), Heading, THeadingKind::HoldsLink, Element - 1);
}

void TOrganicScan::OpenHeading(THeadingKind Kind) {
  const int Heading = static_cast<int>(Stack.size()) - 1;
  if (Kind != THeadingKind::Role) OpenHeadings.push_back(Heading);
  if (OpenLinks.empty()) {
    if (Kind != THeadingKind::Role) Stack.back().AwaitsLink = true;
    return;
  }
  // The newer form: the heading inside its link.
  TOpenLink& Link = OpenLinks.back();
  if (!Link.Used) AddHeading(Link, Heading, Kind, Link.Element - 1);
}

void TOrganicScan::AddHeading(TOpenLink& Link, int Depth, THeadingKind Kind, int Parent) {
  Link.Used = true;
  if (!Link.Address) return;
  THeading Heading{*Link.Address,   Link.Ordinal, Depth,     Stack.back().Context,
                   Link.Ad,         Kind,         LeastOpen, -1,
                   LeastSinceTitle, {},           {}};
  LeastOpen = static_cast<int>(Stack.size());
  LeastSinceTitle = -1;
  if (Parent >= 0) {
    TElement& ParentElement = Stack[static_cast<size_t>(Parent)];
    Heading.Ad = Heading.Ad || ParentElement.HoldsAdLink;
    Heading.NextOfParent = ParentElement.LastHeading;
    ParentElement.LastHeading = static_cast<int>(Headings.size());
  }
  Headings.push_back(std::move(Heading));
  // Its title, unless it lies inside another's.
  if (TitleHeading < 0) TitleOf(Depth, static_cast<int>(Headings.size()) - 1);
}

// Collects the text of the element at Element as the title of the heading Heading (-1: no
// heading yet); an element already collected goes on with the text it has.
void TOrganicScan::TitleOf(int Element, int Heading) {
  if (Element != TitleElement) TitleMarkup.clear();
  TitleElement = Element;
  TitleHeading = Heading;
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
    if (Place == TitleElement) {
      if (TitleHeading >= 0)
        Headings[static_cast<size_t>(TitleHeading)].Title = TitleText(TitleMarkup);
      TitleElement = TitleHeading = -1;
    }
    Stack.pop_back();
    LeastOpen = std::min(LeastOpen, Place);
    LeastSinceTitle = std::min(LeastSinceTitle, Place);
    if (Top == Name) return;
  }
}

// A heading that may be a result, with the number of elements that hold both it and the
// candidate before it.
struct TCandidate {
  const THeading* Heading;
  int Joint;
};

// The headings that may be results: shown, no ad, marked the way the page marks its results;
// those in the main column, and those in a complementary part beside it.
struct TCandidates {
  std::vector<TCandidate> Column;
  std::vector<const THeading*> Beside;
};

bool Shown(const THeading& Heading) { return !Heading.Ad && (Heading.Context & HidesResults) == 0; }

// How many card titles lie in the block of the candidate Column[At] after it: in an element
// that holds it and that holds neither the candidate before it nor the one after it.
int CardsBeneath(const std::vector<TCandidate>& Column, size_t At) {
  const THeading* Title = Column[At].Heading;
  const THeading* Next = Column[At + 1].Heading;
  const int Bound = std::max(Column[At + 1].Joint, At > 0 ? Column[At].Joint : -1);
  int Cards = 0, Joint = INT_MAX;
  for (const THeading* Later = Title; Later != Next; ++Later) {
    if (Later != Title) {
      Joint = std::min(Joint, Later->Joint);
      Cards += Later->Kind == THeadingKind::Role && Shown(*Later) && Joint > Bound;
    }
    for (const int Card : Later->Cards) Cards += std::min(Joint, Card) > Bound;
  }
  return Cards;
}

// On a page with H3 titles, a candidate among the results whose block holds two or more card
// titles after it is the title of a carousel (of posts, stories, videos), not a result.
std::vector<TCandidate> WithoutCarousels(const std::vector<TCandidate>& Column) {
  std::vector<TCandidate> Kept;
  int Joint = INT_MAX;
  for (size_t At = 0; At < Column.size(); ++At) {
    Joint = std::min(Joint, Column[At].Joint);
    if (At + 1 < Column.size() && CardsBeneath(Column, At) >= 2) continue;
    Kept.push_back({Column[At].Heading, Joint});
    Joint = INT_MAX;
  }
  return Kept;
}

// A page with H3 headings (a desktop's) has its results there: of its two forms, the one less
// used marks the titles of other blocks (a carousel's). Only on a page with few or none of them
// beside its role="heading" elements inside links (a phone's) are those elements titles too.
TCandidates Candidates(const std::vector<THeading>& Headings) {
  size_t InLink = 0, HoldsLink = 0, Role = 0;
  for (const THeading& Heading : Headings) {
    if (!Shown(Heading)) continue;
    InLink += Heading.Kind == THeadingKind::InLink;
    HoldsLink += Heading.Kind == THeadingKind::HoldsLink;
    Role += Heading.Kind == THeadingKind::Role;
  }
  const bool PhonePage = Role > PhoneTitlesPerH3 * (InLink + HoldsLink);
  const auto Marks = [&](THeadingKind Kind) {
    switch (Kind) {
      case THeadingKind::InLink:
        return InLink >= HoldsLink;
      case THeadingKind::HoldsLink:
        return HoldsLink >= InLink;
      case THeadingKind::Role:
        return PhonePage;
    }
    return false;
  };
  TCandidates Found;
  int Joint = INT_MAX;
  for (const THeading& Heading : Headings) {
    Joint = std::min(Joint, Heading.Joint);
    if (!Shown(Heading) || !Marks(Heading.Kind)) continue;
    if (Heading.Context & BesideColumn) {
      Found.Beside.push_back(&Heading);
    } else {
      Found.Column.push_back({&Heading, Joint});
      Joint = INT_MAX;
    }
  }
  if (!PhonePage) Found.Column = WithoutCarousels(Found.Column);
  return Found;
}

// The results among the candidates of the column, by rule 6: the list's own, the results
// indented beneath them and those wrapped in a second block; not the blocks inside the list
// nor a block above it.
std::vector<const THeading*> ListLevel(const std::vector<TCandidate>& Column) {
  const size_t Count = Column.size();
  std::vector<int> LaterLeast(Count + 1, INT_MAX);  // least depth from each place on
  for (size_t At = Count; At-- > 0;)
    LaterLeast[At] = std::min(LaterLeast[At + 1], Column[At].Heading->Depth);
  std::vector<char> Nested(Count), Above(Count), Indented(Count), Leads(Count);
  size_t AboveCount = 0, LevelCount = 0;
  int EarlierLeast = INT_MAX;
  for (size_t At = 0; At < Count; ++At) {
    const int Outer = Column[At].Heading->Depth - NestedDepth;
    const bool OuterBefore = EarlierLeast <= Outer, OuterAfter = LaterLeast[At + 1] <= Outer;
    EarlierLeast = std::min(EarlierLeast, Column[At].Heading->Depth);
    Nested[At] = OuterBefore && OuterAfter;
    if (Nested[At]) continue;
    if (OuterAfter && AboveCount == LevelCount) {
      Above[At] = 1;
      ++AboveCount;
    }
    ++LevelCount;
  }
  // From each nested heading: the elements that hold it and every heading up to the next
  // result of the list (-1: none follows).
  std::vector<int> ToNext(Count, -1);
  int Least = -1;
  for (size_t At = Count; At-- > 0;) {
    if (Nested[At]) {
      ToNext[At] = Least;
      Least = std::min(Least, Column[At].Joint);
    } else {
      Least = Column[At].Joint;
    }
  }
  size_t Leader = 0;
  int LeaderJoint = -1, SinceLeader = INT_MAX;  // elements holding it and the list's previous
  for (size_t At = 0; At < Count; ++At) {
    if (!Nested[At]) {
      LeaderJoint = At == 0 ? -1 : std::min(SinceLeader, Column[At].Joint);
      Leader = At;
      SinceLeader = INT_MAX;
      continue;
    }
    SinceLeader = std::min(SinceLeader, Column[At].Joint);
    if (SinceLeader > ToNext[At] && SinceLeader > LeaderJoint) Indented[At] = Leads[Leader] = 1;
  }
  // A nested heading between two of the list's results, alone in its block and with no title
  // before it there, is a result wrapped in further blocks.
  const auto Wrapped = [&](size_t At) {
    return At > 0 && !Nested[At - 1] && At + 1 < Count && !Nested[At + 1] &&
           Column[At].Heading->TitleJoint <= Column[At].Joint;
  };
  // A block above the list is no longer than the list below it.
  const bool AboveBlock = AboveCount > 1 && AboveCount <= LevelCount - AboveCount;
  std::vector<const THeading*> Level;
  for (size_t At = 0; At < Count; ++At) {
    if (Nested[At] ? !Indented[At] && !Wrapped(At) : Above[At] && AboveBlock && !Leads[At])
      continue;
    Level.push_back(Column[At].Heading);
  }
  return Level;
}

// A single address beside the main column is a featured snippet's source placed there: the
// first result. Several are the links of a panel about the search (an entity, a product).
std::vector<const THeading*> InOrder(const TCandidates& Found) {
  std::vector<const THeading*> Ordered;
  const auto OtherAddress = [&](const THeading* Heading) {
    return Heading->Link != Found.Beside.front()->Link;
  };
  if (!Found.Beside.empty() && std::none_of(Found.Beside.begin(), Found.Beside.end(), OtherAddress))
    Ordered.push_back(Found.Beside.front());
  const std::vector<const THeading*> Column = ListLevel(Found.Column);
  Ordered.insert(Ordered.end(), Column.begin(), Column.end());
  return Ordered;
}

// A heading whose element is still open where the page ends is titled with its text up to there.
std::vector<TOrganicResult> TOrganicScan::Results() const {
  const THeading* Unended =
      TitleHeading >= 0 ? &Headings[static_cast<size_t>(TitleHeading)] : nullptr;
  std::vector<TOrganicResult> Found;
  std::unordered_set<std::string_view> Seen;
  for (const THeading* Heading : InOrder(Candidates(Headings))) {
    if (!Seen.insert(Heading->Link).second) continue;
    Found.push_back({Heading->Link, Heading == Unended ? TitleText(TitleMarkup) : Heading->Title,
                     Heading->LinkOrdinal});
  }
  return Found;
}

std::vector<std::string> LinksOf(const std::vector<TOrganicResult>& Results) {
  std::vector<std::string> Links;
  Links.reserve(Results.size());
  for (const TOrganicResult& Result : Results) Links.push_back(Result.Link);
  return Links;
}

}  // namespace

struct TOrganicResults::TScan : TOrganicScan {};

TOrganicResults::TOrganicResults() : Scan(std::make_unique<TScan>()) {}

TOrganicResults::~TOrganicResults() = default;

void TOrganicResults::Tag(std::string_view Text) { Scan->Tag(Text); }

void TOrganicResults::Text(std::string_view Text) { Scan->Text(Text); }

std::vector<TOrganicResult> TOrganicResults::Results() const { return Scan->Results(); }

std::vector<std::string> TOrganicResults::Links() const { return LinksOf(Results()); }

std::vector<TOrganicResult> OrganicResultsOf(std::string_view BodyHtml) {
  TOrganicResults Organic;
  TVornel Parser;
  Parser.OnFoundTag = [&Organic](TVornel&, const std::string& Tag) { Organic.Tag(Tag); };
  Parser.OnFoundText = [&Organic](TVornel&, const std::string& Text) { Organic.Text(Text); };
  Parser.HTML().SetText(BodyHtml);
  Parser.Parse();
  return Organic.Results();
}

std::vector<std::string> OrganicResultLinks(std::string_view BodyHtml) {
  return LinksOf(OrganicResultsOf(BodyHtml));
}
