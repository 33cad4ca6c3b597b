#include "htmlparser/Vornel.h"

#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

// Everything here works on views of the text wherever it can, so that the scan copies a run of
// characters once at most and the analysis of a tag allocates only the entries it adds to the
// results. Every search is linear in the length of the text searched, whatever its shape.

namespace {

constexpr size_t NotFound = std::string_view::npos;

// The case rule: only the letters a to z change; every other byte stays as it is.
inline char Upper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

// Upper(A) == Upper(B).
inline bool SameIgnoringCase(char A, char B) { return Upper(A) == Upper(B); }

bool EqualsIgnoringCase(std::string_view Text, std::string_view Other) {
  if (Text.size() != Other.size()) return false;
  for (size_t I = 0; I < Text.size(); ++I)
    if (!SameIgnoringCase(Text[I], Other[I])) return false;
  return true;
}

// The position of the first occurrence of Needle in Text, both compared upper-cased, or NotFound.
// An empty needle is found nowhere (the original's Pos). Linear in the length of Text: short
// needles are compared in place, long ones go through the Knuth-Morris-Pratt automaton.
size_t FindIgnoringCase(std::string_view Text, std::string_view Needle) {
  const size_t M = Needle.size();
  const size_t N = Text.size();
  if (M == 0 || M > N) return NotFound;
  if (M <= 16) {
    const char First = Upper(Needle[0]);
    const char FirstLower = (First >= 'A' && First <= 'Z') ? static_cast<char>(First + 32) : First;
    for (size_t I = 0; I + M <= N; ++I) {
      const char C = Text[I];
      if (C != First && C != FirstLower) continue;
      size_t K = 1;
      while (K < M && SameIgnoringCase(Text[I + K], Needle[K])) ++K;
      if (K == M) return I;
    }
    return NotFound;
  }
  std::string Pattern(M, '\0');
  for (size_t K = 0; K < M; ++K) Pattern[K] = Upper(Needle[K]);
  std::vector<size_t> Border(M, 0);  // Border[K]: longest proper border of Pattern[0..K]
  for (size_t K = 1, Length = 0; K < M; ++K) {
    while (Length > 0 && Pattern[K] != Pattern[Length]) Length = Border[Length - 1];
    if (Pattern[K] == Pattern[Length]) ++Length;
    Border[K] = Length;
  }
  for (size_t I = 0, Matched = 0; I < N; ++I) {
    const char C = Upper(Text[I]);
    while (Matched > 0 && C != Pattern[Matched]) Matched = Border[Matched - 1];
    if (C == Pattern[Matched]) ++Matched;
    if (Matched == M) return I + 1 - M;
  }
  return NotFound;
}

inline bool ContainsIgnoringCase(std::string_view Text, std::string_view Needle) {
  return FindIgnoringCase(Text, Needle) != NotFound;
}

// Case-significant "contains" of a literal.
inline bool Contains(std::string_view Text, std::string_view Literal) {
  return Text.find(Literal) != NotFound;
}

std::string_view ExtractAttributeView(std::string_view Tag, std::string_view Name) {
  const size_t Start = FindIgnoringCase(Tag, Name);
  if (Start == NotFound) return {};
  bool InQuotes = false;
  size_t End = Start;
  for (; End < Tag.size(); ++End) {
    const char C = Tag[End];
    if (C == '"') InQuotes = !InQuotes;
    if ((C == ' ' && !InQuotes) || C == '>' || End == Tag.size() - 1) break;
  }
  return Tag.substr(Start, End - Start + 1);
}

std::string_view QuotedPartView(std::string_view Text, char Quote) {
  const size_t Open = Text.find(Quote);
  if (Open == NotFound) return Text;
  const size_t Close = Text.find(Quote, Open + 1);
  if (Close == NotFound) return Text.substr(Open + 1);
  return Text.substr(Open + 1, Close - Open - 1);
}

std::string_view AttributeValueView(std::string_view Attribute) {
  const size_t Equals = Attribute.find('=');
  const std::string_view Part = Equals == NotFound ? Attribute : Attribute.substr(Equals + 1);
  return QuotedPartView(Part, Part.find('"') != NotFound ? '"' : '\'');
}

// AddressFileName. The link analysis gives it the address as written and asks for the "MAILTO:"
// test to ignore case, which is the same as giving it the upper-cased address: every other step
// looks only at characters that upper-casing leaves alone, and the result keeps the positions.
std::string_view AddressFileNameView(std::string_view Address, bool MailtoIgnoringCase) {
  if (Address.empty()) return {};
  std::string_view Rest = Address;
  const size_t Scheme = Address.find("://");
  if (Scheme != NotFound) {
    Rest = Address.substr(Scheme + 3);
  } else if (MailtoIgnoringCase ? ContainsIgnoringCase(Address, "MAILTO:")
                                : Contains(Address, "MAILTO:")) {
    Rest = Address.substr(7);
  }
  const size_t Slash = Rest.rfind('/');
  if (Slash != NotFound) Rest = Rest.substr(Slash + 1);
  if (Rest.find('.') == NotFound) return {};
  const size_t Query = Rest.find('?');
  return Query == NotFound ? Rest : Rest.substr(0, Query);
}

// The extension of a file name: from the last of ".", "\" and ":" to the end, if that one is ".".
std::string_view FileExtension(std::string_view FileName) {
  const size_t Last = FileName.find_last_of(".\\:");
  if (Last == NotFound || FileName[Last] != '.') return {};
  return FileName.substr(Last);
}

bool IsOneOf(std::string_view Extension, std::initializer_list<std::string_view> Candidates) {
  for (std::string_view Candidate : Candidates)
    if (EqualsIgnoringCase(Extension, Candidate)) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The four text routines (Part 3.3).

std::string ExtractAttribute(const std::string& Tag, const std::string& Name) {
  return std::string(ExtractAttributeView(Tag, Name));
}

std::string AttributeValue(const std::string& Attribute) {
  return std::string(AttributeValueView(Attribute));
}

std::string QuotedPart(const std::string& Text, char Quote) {
  return std::string(QuotedPartView(Text, Quote));
}

std::string AddressFileName(const std::string& Address) {
  return std::string(AddressFileNameView(Address, false));
}

// ---------------------------------------------------------------------------------------------
// The component (Part 3.1).

StringList& TVornel::HTML() { return FHTML; }

void TVornel::SetHTML(const StringList& Lines) { FHTML.Assign(Lines); }

TParsed& TVornel::Parsed() { return FParsed; }

bool TVornel::AnyHandlerAssigned() const {
  return OnParsing || OnFoundHyperlink || OnFoundTag || OnFoundText || OnFoundComment;
}

// ---------------------------------------------------------------------------------------------
// The scanner (Part 3.2).

// The working state of one scan. It lives on the stack of Parse, so no handler can reach it, and
// a handler that calls Parse again gets a state of its own.
struct TVornel::ScanState {
  bool TagMode = false;
  // The characters of the open tag after its last "<" (the "<" itself is left out): the part
  // before a later "<" can never be reported, so it is dropped as soon as that "<" is met.
  std::string TagBuffer;
  // The current text run's characters from earlier lines (a run within one line is never copied).
  std::string TextBuffer;
  // The line being scanned, as it was when the scan reached it, while handlers are assigned:
  // a handler may change or delete any line, and the scan must never look into the list across a
  // handler call.
  std::string LineCopy;
};

void TVornel::Parse() {
  TParsed& P = FParsed;
  P.Hyperlinks.Clear();
  P.Images.Clear();
  P.EMails.Clear();
  P.HTTPlinks.Clear();
  P.FTPlinks.Clear();
  P.Locallinks.Clear();
  P.FramePages.Clear();
  for (TLocalRemote* Pair :
       {&P.HTML, &P.Image, &P.Media, &P.Java, &P.ActiveX, &P.ASP, &P.PHP, &P.PERL}) {
    Pair->Local.Clear();
    Pair->Remote.Clear();
  }
  P.Description.clear();
  P.Keyword.clear();
  P.Title.clear();

  if (FHTML.Count() == 0) return;
  ScanState State;
  const int LineCount = FHTML.Count();
  for (int Index = 0; Index < LineCount; ++Index) {
    // Mend: a handler may have shrunk the list; a line that no longer exists ends the scan.
    if (Index >= FHTML.Count()) break;
    const std::string& Line = std::as_const(FHTML)[Index];
    if (Line.empty()) continue;
    if (AnyHandlerAssigned()) {
      State.LineCopy.assign(Line);
      ScanLine(State, State.LineCopy.data(), State.LineCopy.size(), Index + 1);
    } else {
      // No handler: nothing but this scan runs until the line is done, so the line can be read
      // in place.
      ScanLine(State, Line.data(), Line.size(), Index + 1);
    }
  }
  if (!State.TextBuffer.empty()) {
    InTitle = false;
    TextRun(State.TextBuffer);
  }
  // An open tag is dropped.
}

void TVornel::FireParsing(size_t Count, int LineNumber) {
  for (size_t I = 0; I < Count && OnParsing; ++I) OnParsing(*this, LineNumber, FHTML.Count());
}

// Scans one non-empty line. Instead of stepping through the characters one by one it jumps from
// one "<" or ">" that matters to the next and takes the runs between them whole; OnParsing, when
// assigned, is still called once before each character, in order and before the character's
// effect, which it cannot change (the scan state is out of its reach and the line is a copy).
void TVornel::ScanLine(ScanState& State, const char* Line, size_t Length, int LineNumber) {
  const bool LineIsCopy = Line == State.LineCopy.data();
  size_t At = 0;
  while (At < Length) {
    if (!State.TagMode) {
      const char* Open = static_cast<const char*>(std::memchr(Line + At, '<', Length - At));
      const size_t Stop = Open ? static_cast<size_t>(Open - Line) : Length;
      if (OnParsing) FireParsing(Open ? Stop - At + 1 : Length - At, LineNumber);
      if (!Open) {
        // The run goes on into the next line.
        if (LineIsCopy && State.TextBuffer.empty()) {
          State.LineCopy.erase(0, At);
          State.TextBuffer.swap(State.LineCopy);
        } else {
          State.TextBuffer.append(Line + At, Length - At);
        }
        return;
      }
      if (State.TextBuffer.empty()) {
        if (Stop > At) TextRun(std::string_view(Line + At, Stop - At));
      } else {
        State.TextBuffer.append(Line + At, Stop - At);
        TextRun(State.TextBuffer);
        State.TextBuffer.clear();
      }
      State.TagMode = true;
      State.TagBuffer.clear();
      At = Stop + 1;
    } else {
      const char* Close = static_cast<const char*>(std::memchr(Line + At, '>', Length - At));
      const size_t Stop = Close ? static_cast<size_t>(Close - Line) : Length;
      if (OnParsing) FireParsing(Close ? Stop - At + 1 : Length - At, LineNumber);
      // The tag text restarts after the last "<" before the end of the tag.
      if (const void* Reopen = memrchr(Line + At, '<', Stop - At)) {
        State.TagBuffer.clear();
        At = static_cast<size_t>(static_cast<const char*>(Reopen) - Line) + 1;
      }
      if (!Close) {
        // The tag goes on into the next line.
        if (LineIsCopy && State.TagBuffer.empty()) {
          State.LineCopy.erase(0, At);
          State.TagBuffer.swap(State.LineCopy);
        } else {
          State.TagBuffer.append(Line + At, Length - At);
        }
        return;
      }
      if (State.TagBuffer.empty()) {
        TagText(std::string_view(Line + At, Stop - At));
      } else {
        State.TagBuffer.append(Line + At, Stop - At);
        TagText(State.TagBuffer);
      }
      State.TagBuffer.clear();
      State.TagMode = false;
      At = Stop + 1;
    }
  }
}

void TVornel::HandleText(const std::string& Text) {
  const std::string Copy(Text);  // the argument may be one of this component's own texts
  TextRun(Copy);
}

void TVornel::TextRun(const std::string& Text) {
  if (InTitle) {
    TitleText = Text;
  } else if (OnFoundText) {
    OnFoundText(*this, Text);
  }
}

void TVornel::TextRun(std::string_view Text) {
  if (InTitle) {
    TitleText.assign(Text);
  } else if (OnFoundText) {
    OnFoundText(*this, std::string(Text));
  }
}

// ---------------------------------------------------------------------------------------------
// The tag analysis (Part 3.3).

void TVornel::HandleTag(const std::string& Tag) {
  const std::string Copy(Tag);  // the argument may be one of this component's own texts
  TagText(Copy);
}

// Tag lies in memory that no handler can reach (a copy of the line, the tag buffer or a copy of
// the caller's text), so it stays valid across the handler calls below.
void TVornel::TagText(std::string_view Tag) {
  // 1. Title collection.
  if (InTitle && !ContainsIgnoringCase(Tag, TitleEndTag)) {
    TitleText.reserve(TitleText.size() + Tag.size() + 2);
    TitleText += '<';
    TitleText.append(Tag);
    TitleText += '>';
    return;
  }
  // 2.
  if (OnFoundTag && !Contains(Tag, "!--")) OnFoundTag(*this, std::string(Tag));
  // 3. The name: up to the first space.
  const size_t Space = Tag.find(' ');
  const std::string_view Name = Space == NotFound ? Tag : Tag.substr(0, Space);
  // 4.
  switch (Name.size()) {
    case 1:
      if (SameIgnoringCase(Name[0], 'A')) LinkAnalysis(Tag);
      break;
    case 3:
      if (EqualsIgnoringCase(Name, "IMG")) {
        FParsed.Images.Add(std::string(AttributeValueView(ExtractAttributeView(Tag, "src"))));
      } else if (Name == "!--") {
        if (OnFoundComment) {
          OnFoundComment(*this, Tag.size() < 8 ? std::string()
                                               : std::string(Tag.substr(4, Tag.size() - 7)));
        }
      }
      break;
    case 4:
      if (EqualsIgnoringCase(Name, "META")) MetaAnalysis(Tag);
      break;
    case 5:
      if (EqualsIgnoringCase(Name, "FRAME")) {
        FParsed.FramePages.Add(std::string(AttributeValueView(ExtractAttributeView(Tag, "src"))));
      } else if (EqualsIgnoringCase(Name, "TITLE")) {
        InTitle = true;
        TitleEndTag = "/TITLE";
      }
      break;
    case 6:
      if (EqualsIgnoringCase(Name, "/TITLE")) {
        InTitle = false;
        TitleEndTag.clear();
        FParsed.Title = TitleText;
        TitleText.clear();
      }
      break;
    default:
      break;
  }
}

void TVornel::LinkAnalysis(std::string_view Tag) {
  // 1. The address as written; the tests below look at it upper-cased (ignoring case).
  const std::string_view Address = AttributeValueView(ExtractAttributeView(Tag, "href"));
  const bool Remote = ContainsIgnoringCase(Address, "HTTP://");
  // 2. The extension of the file name.
  const std::string_view Extension = FileExtension(AddressFileNameView(Address, true));
  // 3. The group.
  TLocalRemote* Pair = nullptr;
  if (!Extension.empty()) {
    if (ContainsIgnoringCase(Extension, "HTM") && !EqualsIgnoringCase(Extension, ".PHTML")) {
      Pair = &FParsed.HTML;
    } else if (IsOneOf(Extension,
                       {".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".PSD", ".BMP"})) {
      Pair = &FParsed.Image;
    } else if (IsOneOf(Extension, {".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"})) {
      Pair = &FParsed.Media;
    } else if (IsOneOf(Extension, {".JS", ".CLASS", ".JAVA"})) {
      Pair = &FParsed.Java;
    } else if (EqualsIgnoringCase(Extension, ".ASP")) {
      Pair = &FParsed.ASP;
    } else if (IsOneOf(Extension, {".PL", ".CGI"})) {
      Pair = &FParsed.PERL;
    } else if (ContainsIgnoringCase(Extension, "PHP") ||
               EqualsIgnoringCase(Extension, ".PHTML")) {
      Pair = &FParsed.PHP;
    } else if (EqualsIgnoringCase(Extension, ".CAB")) {
      Pair = &FParsed.ActiveX;
    }
  }
  if (Pair) (Remote ? Pair->Remote : Pair->Local).Add(std::string(Address));
  // 4. The scheme.
  if (ContainsIgnoringCase(Address, "MAILTO:")) {
    FParsed.EMails.Add(std::string(Address.substr(7)));
  } else if (ContainsIgnoringCase(Address, "FTP://")) {
    FParsed.FTPlinks.Add(std::string(Address));
  } else if (Remote) {
    FParsed.HTTPlinks.Add(std::string(Address));
  } else if (!Contains(Address, "://")) {
    FParsed.Locallinks.Add(std::string(Address));
  } else if (OnFoundHyperlink) {
    OnFoundHyperlink(*this, std::string(Address));
  }
  // 5.
  FParsed.Hyperlinks.Add(std::string(Address));
}

void TVornel::MetaAnalysis(std::string_view Tag) {
  const std::string_view Name = AttributeValueView(ExtractAttributeView(Tag, "name"));
  std::string_view Content;
  if (Contains(Tag, "VALUE")) Content = AttributeValueView(ExtractAttributeView(Tag, "value"));
  if (Contains(Tag, "CONTENT")) Content = AttributeValueView(ExtractAttributeView(Tag, "content"));
  if (EqualsIgnoringCase(Name, "KEYWORD")) {
    FParsed.Keyword.assign(Content);
  } else if (EqualsIgnoringCase(Name, "DESCRIPTION")) {
    FParsed.Description.assign(Content);
  }
}
