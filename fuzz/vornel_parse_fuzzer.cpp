// libFuzzer target over TVornel::Parse with all five handlers assigned.
//
// The first input byte chooses how the rest becomes lines (bits 0-1), whether the title is open
// at the start (bit 2), whether the handlers meddle (bit 3) and whether high bytes stand for
// pieces of markup (bit 4); the second byte is a parameter. Handlers that only record must not
// change the results, so the target checks that a parse with recording handlers, a parse with no
// handler on a fresh component and a parse with no handler on a component that parsed another
// document before all give the same results, and that the events add up. Handlers that change the
// lines, the title state or call Parse again must only never crash, hang or read out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "htmlparser/Vornel.h"
#include "tests/htmlparser/PlainLinkRules.h"
#include "tests/support/CoreTestSupport.h"

namespace {

void Check(bool Condition) {
  if (!Condition) std::abort();
}

StringList Split(std::string_view Text, uint8_t Mode, uint8_t Parameter) {
  StringList Lines;
  switch (Mode % 4) {
    case 0:  // the text-file rules
      Lines.SetText(Text);
      break;
    case 1:    // at a separator byte, keeping every other byte (NUL and CR included)
    case 2: {  // at LF
      const char Separator = Mode % 4 == 1 ? static_cast<char>(Parameter) : '\n';
      size_t Start = 0;
      for (size_t At; (At = Text.find(Separator, Start)) != std::string_view::npos; Start = At + 1)
        Lines.Add(std::string(Text.substr(Start, At - Start)));
      Lines.Add(std::string(Text.substr(Start)));
      break;
    }
    default: {  // in pieces of 1 to 16 bytes
      const size_t Size = Parameter % 16 + 1;
      for (size_t Start = 0; Start < Text.size(); Start += Size)
        Lines.Add(std::string(Text.substr(Start, Size)));
      break;
    }
  }
  return Lines;
}

struct Recorded {
  size_t Progress = 0, Tags = 0, Texts = 0, Comments = 0, Links = 0;
  std::vector<std::string> Addresses;  // of the A tags reported, by the public text routines
};

void Record(TVornel& V, Recorded& R) {
  V.OnParsing = [&R, &V](TVornel& Sender, int Lines, int Total) {
    Check(&Sender == &V && Lines >= 1 && Lines <= Total && Total == V.HTML().Count());
    ++R.Progress;
  };
  V.OnFoundTag = [&R](TVornel&, const std::string& Tag) {
    Check(Tag.find("!--") == std::string::npos && Tag.find('>') == std::string::npos &&
          Tag.find('<') == std::string::npos);
    ++R.Tags;
    if (!Tag.empty() && (Tag[0] == 'a' || Tag[0] == 'A') && (Tag.size() == 1 || Tag[1] == ' '))
      R.Addresses.push_back(AttributeValue(ExtractAttribute(Tag, "href")));
  };
  V.OnFoundText = [&R](TVornel&, const std::string& Text) {
    Check(!Text.empty() && Text.find('<') == std::string::npos);
    ++R.Texts;
  };
  V.OnFoundComment = [&R](TVornel&, const std::string&) { ++R.Comments; };
  V.OnFoundHyperlink = [&R](TVornel&, const std::string& Link) {
    Check(Link.find("://") != std::string::npos);
    ++R.Links;
  };
}

// Handlers that change what the scan works on.
void Meddle(TVornel& V, uint8_t Parameter, int& Budget) {
  V.OnParsing = [Parameter, &Budget](TVornel& Sender, int Lines, int Total) {
    if (Budget <= 0 || (Lines + Total) % 7 != Parameter % 7) return;
    --Budget;
    StringList& HTML = Sender.HTML();
    switch (Parameter % 5) {
      case 0:
        if (HTML.Count() > 0) HTML.Delete(HTML.Count() - 1);
        break;
      case 1:
        if (HTML.Count() > 0) HTML.Delete(0);
        break;
      case 2:
        HTML.Clear();
        break;
      case 3:
        HTML.Add("<a href=\"http://x/y.htm\">");
        break;
      default:
        if (HTML.Count() > 0) HTML[Lines - 1 < HTML.Count() ? Lines - 1 : 0] = "<";
        break;
    }
  };
  V.OnFoundTag = [Parameter, &Budget](TVornel& Sender, const std::string& Tag) {
    if (Budget <= 0) return;
    --Budget;
    if (Parameter & 8) Sender.InTitle = !Sender.InTitle;
    if (Parameter & 16) Sender.TitleEndTag = Tag;
    if ((Parameter & 32) && Sender.HTML().Count() > 1) Sender.HTML().Delete(1);
    if (Parameter & 64) Sender.HandleTag(Sender.TitleText);
    if ((Parameter & 128) && Budget > 0) {
      Budget = 0;
      Sender.Parse();  // a nested scan, once
    }
  };
  V.OnFoundText = [&Budget](TVornel& Sender, const std::string& Text) {
    if (Budget-- > 0) Sender.HandleText(Text + Sender.TitleText);
  };
  V.OnFoundHyperlink = [&Budget](TVornel& Sender, const std::string&) {
    if (Budget-- > 0) Sender.OnFoundHyperlink = nullptr;
  };
  V.OnFoundComment = [&Budget](TVornel& Sender, const std::string&) {
    if (Budget-- > 0) Sender.OnParsing = nullptr;
  };
}

// With mode bit 16, bytes from 0xE0 up stand for pieces of markup that the analysis looks for,
// so that short inputs reach every branch of it.
std::string Expand(std::string_view Text) {
  static const char* const Tokens[] = {"<a href=\"",
                                       "<A HREF=",
                                       "http://",
                                       "HTTPS://",
                                       "ftp://",
                                       "mailto:",
                                       "://",
                                       ".htm",
                                       ".PHTML",
                                       ".php3?",
                                       ".gif",
                                       ".jpeg",
                                       ".mpeg",
                                       ".class",
                                       ".asp",
                                       ".cgi",
                                       ".cab",
                                       ".pl",
                                       "<title>",
                                       "</TITLE>",
                                       "<!-- ",
                                       " -->",
                                       "<META NAME=\"KEYWORD\" CONTENT=\"",
                                       "<meta name=description value='",
                                       "<img src=",
                                       "<FRAME SRC=",
                                       "\" ",
                                       "' ",
                                       " href =",
                                       "\r\n",
                                       "\\",
                                       "?x=/"};
  static_assert(sizeof Tokens / sizeof *Tokens == 0x100 - 0xE0);
  std::string Result;
  for (char C : Text) {
    const unsigned char Byte = static_cast<unsigned char>(C);
    if (Byte >= 0xE0) {
      Result += Tokens[Byte - 0xE0];
    } else {
      Result += C;
    }
  }
  return Result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 2) return 0;
  const uint8_t Mode = Data[0];
  const uint8_t Parameter = Data[1];
  const std::string_view Raw(reinterpret_cast<const char*>(Data + 2), Size - 2);
  const std::string Text = (Mode & 16) ? Expand(Raw) : std::string(Raw);
  const StringList Lines = Split(Text, Mode, Parameter);
  const bool StartInTitle = Mode & 4;

  if (Mode & 8) {
    TVornel V;
    V.SetHTML(Lines);
    V.InTitle = StartInTitle;
    V.TitleEndTag = StartInTitle ? "/TITLE" : "";
    int Budget = 64;
    Meddle(V, Parameter, Budget);
    V.Parse();
    V.Parse();
    return 0;
  }

  // Recording handlers.
  TVornel Busy;
  Recorded R;
  Record(Busy, R);
  Busy.SetHTML(Lines);
  Busy.InTitle = StartInTitle;
  Busy.TitleEndTag = StartInTitle ? "/TITLE" : "";
  Busy.Parse();
  size_t Characters = 0;
  for (int I = 0; I < Lines.Count(); ++I) Characters += Lines[I].size();
  Check(R.Progress == Characters);
  TParsed& P = Busy.Parsed();
  // Every A tag was reported unless it contained "!--"; then the addresses must be the same.
  if (R.Addresses.size() == static_cast<size_t>(P.Hyperlinks.Count())) {
    Check(R.Addresses == coretest::Entries(P.Hyperlinks));
    std::map<std::string, std::vector<std::string>> Expected;
    for (const std::string& Address : R.Addresses)
      for (const auto& [Name, Entry] : plainrules::PlainClassification(Address))
        Expected[Name].push_back(Entry);
    Check(coretest::ClassificationLists(P) == Expected);
  }
  Check(static_cast<size_t>(P.Hyperlinks.Count()) ==
        static_cast<size_t>(P.EMails.Count() + P.FTPlinks.Count() + P.HTTPlinks.Count() +
                            P.Locallinks.Count()) +
            R.Links);

  // No handler, on a fresh component.
  TVornel Plain;
  Plain.SetHTML(Lines);
  Plain.InTitle = StartInTitle;
  Plain.TitleEndTag = StartInTitle ? "/TITLE" : "";
  Plain.Parse();
  const auto Expected = coretest::AllResults(P);
  Check(coretest::AllResults(Plain.Parsed()) == Expected);
  Check(Plain.InTitle == Busy.InTitle && Plain.TitleText == Busy.TitleText &&
        Plain.TitleEndTag == Busy.TitleEndTag);

  // No handler, on a component whose results are overwritten in place.
  TVornel Reused;
  Reused.SetHTML(
      Split("<a href=\"http://a.b/c.htm\"><img src=x><a href=mailto:m><frame src=f>"
            "<a href=ftp://f/g.php><a href=y.asp><a href=z.pl><a href=w.cab>"
            "<a href=v.js><a href=u.mpg><META NAME=\"KEYWORD\" CONTENT=\"k\">",
            0, 0));
  Reused.Parse();
  Reused.Parsed().Hyperlinks.Add("extra");
  Reused.SetHTML(Lines);
  Reused.InTitle = StartInTitle;
  Reused.TitleEndTag = StartInTitle ? "/TITLE" : "";
  Reused.TitleText.clear();
  Reused.Parse();
  Check(coretest::AllResults(Reused.Parsed()) == Expected);
  return 0;
}
