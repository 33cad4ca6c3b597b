#include "google/PageKind.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "google/OrganicResults.h"
#include "htmlparser/TagText.h"
#include "htmlparser/TextSearch.h"
#include "htmlparser/Vornel.h"

namespace {
using vornel::ContainsIgnoringCase;
using vornel::EqualsIgnoringCase;
using vornel::ForEachAttribute;
using vornel::IsHtmlSpace;
using vornel::ReadTag;
using vornel::THtmlTag;

constexpr std::string_view EnableJsPath = "/httpservice/retry/enablejs";
// Words of a page, without their white space: the parser drops the line breaks of a text.
constexpr std::string_view NoMatchWords = "didnotmatchanydocuments";
constexpr std::string_view OutdatedWords = "updateyourbrowser";
// Enough of a B element's text to hold a status and its dot, with some white space around.
constexpr size_t StatusTextLimit = 16;

// Whether Domain is a top-level domain as Google's hosts end: one or two labels of two or three
// letters ("de", "com", "co.uk", "com.br").
bool IsCountryDomain(std::string_view Domain) {
  int Labels = 0;
  while (true) {
    const size_t Dot = Domain.find('.');
    const std::string_view Label = Domain.substr(0, Dot);
    if (Label.size() < 2 || Label.size() > 3) return false;
    for (const char C : Label)
      if ((C < 'a' || C > 'z') && (C < 'A' || C > 'Z')) return false;
    if (++Labels > 2) return false;
    if (Dot == std::string_view::npos) return true;
    Domain.remove_prefix(Dot + 1);
  }
}

// Whether Host is consent.google.TLD.
bool IsConsentHost(std::string_view Host) {
  static constexpr std::string_view Prefix = "consent.google.";
  return Host.size() > Prefix.size() && EqualsIgnoringCase(Host.substr(0, Prefix.size()), Prefix) &&
         IsCountryDomain(Host.substr(Prefix.size()));
}

// The host of an absolute or scheme-relative address; empty for any other.
std::string_view HostOf(std::string_view Address) {
  const size_t Colon = Address.find(':');
  if (Colon != std::string_view::npos && Colon < Address.find('/'))
    Address.remove_prefix(Colon + 1);
  if (!Address.starts_with("//")) return {};
  Address.remove_prefix(2);
  return Address.substr(0, Address.find_first_of("/?#:\\"));
}

bool HasClass(std::string_view Classes, std::string_view Wanted) {
  size_t At = 0;
  while (At < Classes.size()) {
    while (At < Classes.size() && IsHtmlSpace(Classes[At])) ++At;
    const size_t Start = At;
    while (At < Classes.size() && !IsHtmlSpace(Classes[At])) ++At;
    if (Classes.substr(Start, At - Start) == Wanted) return true;
  }
  return false;
}

bool IsColumnId(std::string_view Id) {
  return Id == "search" || Id == "rso" || Id == "center_col" || Id == "res";
}

// Whether Text, less the white space around it, is a status of 400 to 599 and a dot: "404.".
bool IsErrorStatus(std::string_view Text) {
  while (!Text.empty() && IsHtmlSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsHtmlSpace(Text.back())) Text.remove_suffix(1);
  if (Text.size() != 4 || Text[3] != '.') return false;
  for (size_t At = 0; At < 3; ++At)
    if (Text[At] < '0' || Text[At] > '9') return false;
  return Text[0] == '4' || Text[0] == '5';
}

// The attributes of a tag that the checks read.
struct TAttributes {
  std::string_view Id, Class, Src, Action, Href, Content;
};

TAttributes AttributesOf(std::string_view Text) {
  TAttributes Found;
  ForEachAttribute(Text, [&Found](std::string_view Name, std::string_view Value) {
    if (EqualsIgnoringCase(Name, "id")) {
      Found.Id = Value;
    } else if (EqualsIgnoringCase(Name, "class")) {
      Found.Class = Value;
    } else if (EqualsIgnoringCase(Name, "src")) {
      Found.Src = Value;
    } else if (EqualsIgnoringCase(Name, "action")) {
      Found.Action = Value;
    } else if (EqualsIgnoringCase(Name, "href")) {
      Found.Href = Value;
    } else if (EqualsIgnoringCase(Name, "content")) {
      Found.Content = Value;
    }
  });
  return Found;
}

// The walk through the page's tags and text runs, noting the marks of each kind of page.
class TPageScan {
 public:
  void Tag(std::string_view Text);
  void Text(std::string_view Text);
  TPageKind Kind(const TPageNavigation& Navigation, size_t OrganicResults) const;

 private:
  void Open(std::string_view Name, const TAttributes& Attributes);
  void OpenDiv(const TAttributes& Attributes);
  void Close(std::string_view Name);

  // The marks found.
  bool Column = false;        // the results column
  bool Captcha = false;       // a captcha form or reCAPTCHA
  bool ConsentForm = false;   // a form or frame of the consent page
  bool EnableJs = false;      // a link or redirect to the page that turns JavaScript on
  bool ErrorStatus = false;   // a B holding "404." and the like
  bool GoogleError = false;   // ... followed by an INS
  bool NoMatchCard = false;   // the "no results" card
  bool SaysNoMatch = false;   // the English words of that card
  bool SaysOutdated = false;  // the English words of the outdated-browser page

  std::string_view SkipEnd;  // the name of the SCRIPT or STYLE being skipped
  int Divs = 0, Bs = 0;      // open DIV and B elements
  bool InP = false;          // a P is open
  int ListLevel = -1;        // the DIV level of the list of results (-1: not open)
  int CardLevel = -1;        // the DIV level of a card that may say "no results"
  bool CardQuery = false;    // an EM inside a P of that card
  std::string StatusText;    // the text of the open B, up to StatusTextLimit
  // The text read without white space: the end of the runs before and the last run.
  std::string Words;
};

void TPageScan::Tag(std::string_view Text) {
  const THtmlTag Parts = ReadTag(Text);
  if (Parts.Name.empty()) return;
  if (!SkipEnd.empty()) {
    if (Parts.End && EqualsIgnoringCase(Parts.Name, SkipEnd)) SkipEnd = {};
    return;
  }
  if (Parts.Name[0] == '!' || Parts.Name[0] == '?') return;
  if (Parts.End) {
    Close(Parts.Name);
  } else {
    Open(Parts.Name, AttributesOf(Parts.Attributes));
  }
}

void TPageScan::Open(std::string_view Name, const TAttributes& Attributes) {
  const auto Is = [Name](std::string_view Wanted) { return EqualsIgnoringCase(Name, Wanted); };
  if (IsColumnId(Attributes.Id)) Column = true;
  if (HasClass(Attributes.Class, "g-recaptcha")) Captcha = true;
  if (Is("script") || Is("style")) {
    SkipEnd = Is("script") ? "script" : "style";
    if (ContainsIgnoringCase(Attributes.Src, "/recaptcha/")) Captcha = true;
  } else if (Is("iframe")) {
    if (ContainsIgnoringCase(Attributes.Src, "/recaptcha/")) Captcha = true;
    if (IsConsentHost(HostOf(Attributes.Src))) ConsentForm = true;
  } else if (Is("form")) {
    if (Attributes.Id == "captcha-form") Captcha = true;
    if (IsConsentHost(HostOf(Attributes.Action))) ConsentForm = true;
  } else if (Is("a") || Is("meta")) {
    if (ContainsIgnoringCase(Is("a") ? Attributes.Href : Attributes.Content, EnableJsPath))
      EnableJs = true;
  } else if (Is("div")) {
    InP = false;
    OpenDiv(Attributes);
  } else if (Is("p")) {
    InP = true;
  } else if (Is("ul") || Is("ol")) {
    InP = false;
  } else if (Is("em")) {
    if (CardLevel >= 0 && InP) CardQuery = true;
  } else if (Is("li")) {
    if (CardQuery && !InP) NoMatchCard = true;
  } else if (Is("b")) {
    if (Bs++ == 0) StatusText.clear();
  } else if (Is("ins")) {
    if (ErrorStatus) GoogleError = true;
  }
}

void TPageScan::OpenDiv(const TAttributes& Attributes) {
  ++Divs;
  if (ListLevel < 0 && Attributes.Id == "rso") ListLevel = Divs;
  if (CardLevel >= 0) return;
  if (Attributes.Id == "topstuff" || (ListLevel < 0 && HasClass(Attributes.Class, "card-section")))
    CardLevel = Divs;
}

void TPageScan::Close(std::string_view Name) {
  if (EqualsIgnoringCase(Name, "div") && Divs > 0) {
    if (Divs == CardLevel) {
      CardLevel = -1;
      CardQuery = false;
    }
    if (Divs == ListLevel) ListLevel = -1;
    --Divs;
  } else if (EqualsIgnoringCase(Name, "p")) {
    InP = false;
  } else if (EqualsIgnoringCase(Name, "b") && Bs > 0) {
    if (--Bs == 0 && IsErrorStatus(StatusText)) ErrorStatus = true;
  }
}

void TPageScan::Text(std::string_view Text) {
  if (!SkipEnd.empty()) return;
  if (Bs > 0 && StatusText.size() < StatusTextLimit)
    StatusText.append(Text.substr(0, StatusTextLimit - StatusText.size()));
  // Words may run over several runs (a B inside them, a comment).
  const size_t Keep = std::max(NoMatchWords.size(), OutdatedWords.size());
  if (Words.size() > Keep) Words.erase(0, Words.size() - Keep);
  for (const char C : Text)
    if (!IsHtmlSpace(C)) Words.push_back(C);
  if (ContainsIgnoringCase(Words, NoMatchWords)) SaysNoMatch = true;
  if (ContainsIgnoringCase(Words, OutdatedWords)) SaysOutdated = true;
}

TPageKind TPageScan::Kind(const TPageNavigation& Navigation, size_t OrganicResults) const {
  if (IsConsentHost(Navigation.Host)) return TPageKind::Consent;
  if (Navigation.Path.starts_with("/sorry/")) return TPageKind::RobotCheck;
  if (OrganicResults == 0) {
    if (Captcha) return TPageKind::RobotCheck;
    if (ConsentForm) return TPageKind::Consent;
    if (!Column && SaysOutdated) return TPageKind::OutdatedBrowser;
    if (GoogleError) return TPageKind::ErrorPage;
    if (!Column && EnableJs) return TPageKind::NeedsJavaScript;
  }
  if (Navigation.HttpStatus >= 400) return TPageKind::ErrorPage;
  if (OrganicResults == 0 && Column && (NoMatchCard || SaysNoMatch)) return TPageKind::NoMatch;
  return TPageKind::Results;
}

}  // namespace

struct TPageKindReader::TScan : TPageScan {};

TPageKindReader::TPageKindReader() : Scan(std::make_unique<TScan>()) {}

TPageKindReader::~TPageKindReader() = default;

void TPageKindReader::Tag(std::string_view Text) { Scan->Tag(Text); }

void TPageKindReader::Text(std::string_view Text) { Scan->Text(Text); }

TPageKind TPageKindReader::Kind(const TPageNavigation& Navigation, size_t OrganicResults) const {
  return Scan->Kind(Navigation, OrganicResults);
}

TPageKind PageKindOf(std::string_view BodyHtml, const TPageNavigation& Navigation) {
  TOrganicResults Organic;
  TPageKindReader Reader;
  TVornel Parser;
  Parser.OnFoundTag = [&](TVornel&, const std::string& Tag) {
    Organic.Tag(Tag);
    Reader.Tag(Tag);
  };
  Parser.OnFoundText = [&Reader](TVornel&, const std::string& Text) { Reader.Text(Text); };
  Parser.HTML().SetText(BodyHtml);
  Parser.Parse();
  return Reader.Kind(Navigation, Organic.Links().size());
}
