#include "htmlparser/Vornel.h"

#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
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

// Byte searches that jump over runs of uninteresting bytes sixteen at a time. They are inline so
// that the many short searches of a page (a tag is some tens of bytes) cost no library call.

// The first of the bytes A, B and C in [From, To), or To.
inline const char* FindFirstOf(const char* From, const char* To, char A, char B, char C) {
#if defined(__SSE2__)
  const __m128i VA = _mm_set1_epi8(A), VB = _mm_set1_epi8(B), VC = _mm_set1_epi8(C);
  while (To - From >= 16) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
    const unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(Block, VA), _mm_cmpeq_epi8(Block, VB)),
                     _mm_cmpeq_epi8(Block, VC))));
    if (Mask) return From + __builtin_ctz(Mask);
    From += 16;
  }
#endif
  for (; From < To; ++From)
    if (*From == A || *From == B || *From == C) return From;
  return To;
}

// The first "<" in [From, To), or To.
inline const char* FindOpen(const char* From, const char* To) {
#if defined(__SSE2__)
  // Short distances inline; a long run of text goes to the library's memchr.
  const __m128i Open = _mm_set1_epi8('<');
  for (int Blocks = 0; Blocks < 16 && To - From >= 16; ++Blocks) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
    const unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Block, Open)));
    if (Mask) return From + __builtin_ctz(Mask);
    From += 16;
  }
#endif
  const void* Found = std::memchr(From, '<', static_cast<size_t>(To - From));
  return Found ? static_cast<const char*>(Found) : To;
}

// The end of a tag: the first ">" in [From, To) (or To), and the last "<" before it (or null).
struct TagEnd {
  const char* Close;
  const char* LastOpen;
};
inline TagEnd FindTagEnd(const char* From, const char* To) {
  const char* LastOpen = nullptr;
#if defined(__SSE2__)
  const __m128i Open = _mm_set1_epi8('<'), Close = _mm_set1_epi8('>');
  while (To - From >= 16) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(From));
    const unsigned Closes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Block, Close)));
    unsigned Opens = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Block, Open)));
    if (Closes) {
      const unsigned First = static_cast<unsigned>(__builtin_ctz(Closes));
      Opens &= (1u << First) - 1;
      if (Opens) LastOpen = From + (31 - __builtin_clz(Opens));
      return {From + First, LastOpen};
    }
    if (Opens) LastOpen = From + (31 - __builtin_clz(Opens));
    From += 16;
  }
#endif
  for (; From < To; ++From) {
    if (*From == '>') return {From, LastOpen};
    if (*From == '<') LastOpen = From;
  }
  return {To, LastOpen};
}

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
    // For a letter L, (C | 0x20) equals lower-case L exactly when C is L in either case.
    const char First = Upper(Needle[0]);
    const bool Letter = First >= 'A' && First <= 'Z';
    const char Key = Letter ? static_cast<char>(First | 0x20) : First;
    const char Fold = Letter ? 0x20 : 0;
    for (size_t I = 0; I + M <= N; ++I) {
      if (static_cast<char>(Text[I] | Fold) != Key) continue;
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
  // Only a double quote, a space and ">" can end the walk before the last character.
  const char* const Data = Tag.data();
  const char* const Last = Data + Tag.size() - 1;
  bool InQuotes = false;
  for (const char* At = Data + Start;; ++At) {
    At = FindFirstOf(At, Last + 1, ' ', '"', '>');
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

// Which of "MAILTO:", "FTP://", "HTTP://" and "://" an address contains, ignoring case. Each of
// them holds a ":" at a fixed place, so one pass over the colons of the address answers all four.
struct Schemes {
  bool Mailto = false;
  bool Ftp = false;
  bool Http = false;
  bool Separator = false;  // "://"
};
Schemes SchemesOf(std::string_view Address) {
  Schemes Found;
  const char* const Data = Address.data();
  const size_t Size = Address.size();
  if (Size == 0) return Found;
  for (const void* Hit = std::memchr(Data, ':', Size); Hit;) {
    const size_t At = static_cast<size_t>(static_cast<const char*>(Hit) - Data);
    if (At >= 6 && EqualsIgnoringCase(Address.substr(At - 6, 6), "MAILTO")) Found.Mailto = true;
    if (At + 2 < Size && Data[At + 1] == '/' && Data[At + 2] == '/') {
      Found.Separator = true;
      if (At >= 3 && EqualsIgnoringCase(Address.substr(At - 3, 3), "FTP")) Found.Ftp = true;
      if (At >= 4 && EqualsIgnoringCase(Address.substr(At - 4, 4), "HTTP")) Found.Http = true;
    }
    Hit = std::memchr(Data + At + 1, ':', Size - At - 1);
  }
  return Found;
}

// AddressFileName, told whether the address contains "://" and whether it contains "MAILTO:".
// The link analysis gives it the address as written with the "MAILTO:" test made ignoring case,
// which is the same as giving it the upper-cased address: every other step looks only at
// characters that upper-casing leaves alone, and the result keeps the positions.
std::string_view AddressFileNameView(std::string_view Address, bool HasSeparator, bool HasMailto) {
  if (Address.empty()) return {};
  std::string_view Rest = Address;
  if (HasSeparator) {
    Rest = Address.substr(Address.find("://") + 3);
  } else if (HasMailto) {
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
  return std::string(AddressFileNameView(Address, Contains(Address, "://"),
                                         Contains(Address, "MAILTO:")));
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

namespace {
enum ResultId {
  HyperlinksId, ImagesId, EMailsId, HTTPlinksId, FTPlinksId, LocallinksId, FramePagesId,
  PairsId  // + 2 * pair number + 1 for Remote
};
constexpr int HTMLPair = 0, ImagePair = 1, MediaPair = 2, JavaPair = 3, ActiveXPair = 4,
              ASPPair = 5, PHPPair = 6, PERLPair = 7;
}  // namespace

StringList& TVornel::ResultList(int Id) {
  static constexpr StringList TParsed::*Lists[] = {
      &TParsed::Hyperlinks, &TParsed::Images,     &TParsed::EMails,    &TParsed::HTTPlinks,
      &TParsed::FTPlinks,   &TParsed::Locallinks, &TParsed::FramePages};
  static constexpr TLocalRemote TParsed::*Pairs[] = {
      &TParsed::HTML,    &TParsed::Image, &TParsed::Media, &TParsed::Java,
      &TParsed::ActiveX, &TParsed::ASP,   &TParsed::PHP,   &TParsed::PERL};
  if (Id < PairsId) return FParsed.*Lists[Id];
  TLocalRemote& Pair = FParsed.*Pairs[(Id - PairsId) / 2];
  return (Id - PairsId) % 2 ? Pair.Remote : Pair.Local;
}

void TVornel::AddResult(int Id, std::string_view Value) {
  StringList& List = ResultList(Id);
  if (FRecycling) {
    int& Used = FUsed[Id];
    if (Used < List.Count()) {
      List[Used].assign(Value);
    } else {
      List.Add(std::string(Value));
    }
    ++Used;
  } else {
    List.Add(std::string(Value));
  }
}

void TVornel::Parse() {
  // Step 1, the reset of the results. With no handler assigned nothing but this Parse runs
  // until it returns, so the lists are emptied at the end instead, of the entries that this
  // document did not overwrite (see FRecycling).
  struct Recycling {
    TVornel& V;
    bool On;
    ~Recycling() {
      if (!On) return;
      V.FRecycling = false;
      for (int Id = 0; Id < ResultListCount; ++Id) {
        StringList& List = V.ResultList(Id);
        while (List.Count() > V.FUsed[Id]) List.Delete(List.Count() - 1);
      }
    }
  } Guard{*this, !AnyHandlerAssigned()};
  if (Guard.On) {
    FRecycling = true;
    for (int& Used : FUsed) Used = 0;
  } else {
    for (int Id = 0; Id < ResultListCount; ++Id) ResultList(Id).Clear();
  }
  FParsed.Description.clear();
  FParsed.Keyword.clear();
  FParsed.Title.clear();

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
      const char* Open = FindOpen(Line + At, Line + Length);
      const size_t Stop = static_cast<size_t>(Open - Line);
      const bool Found = Stop < Length;
      if (OnParsing) FireParsing(Found ? Stop - At + 1 : Length - At, LineNumber);
      if (!Found) {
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
        if (Stop > At && !LineIsCopy) {
          TextRun(std::string_view(Line + At, Stop - At));
        } else if (Stop > At) {
          // A handler may be called: hand it the buffer, whose memory is reused, not a new copy.
          State.TextBuffer.assign(Line + At, Stop - At);
          TextRun(State.TextBuffer);
          State.TextBuffer.clear();
        }
      } else {
        State.TextBuffer.append(Line + At, Stop - At);
        TextRun(State.TextBuffer);
        State.TextBuffer.clear();
      }
      State.TagMode = true;
      State.TagBuffer.clear();
      At = Stop + 1;
    } else {
      const TagEnd End = FindTagEnd(Line + At, Line + Length);
      const size_t Stop = static_cast<size_t>(End.Close - Line);
      const bool Found = Stop < Length;
      if (OnParsing) FireParsing(Found ? Stop - At + 1 : Length - At, LineNumber);
      // The tag text restarts after the last "<" before the end of the tag.
      if (End.LastOpen) {
        State.TagBuffer.clear();
        At = static_cast<size_t>(End.LastOpen - Line) + 1;
      }
      if (!Found) {
        // The tag goes on into the next line.
        if (LineIsCopy && State.TagBuffer.empty()) {
          State.LineCopy.erase(0, At);
          State.TagBuffer.swap(State.LineCopy);
        } else {
          State.TagBuffer.append(Line + At, Length - At);
        }
        return;
      }
      if (State.TagBuffer.empty() && !LineIsCopy) {
        TagText(std::string_view(Line + At, Stop - At), nullptr);
      } else {
        State.TagBuffer.append(Line + At, Stop - At);
        TagText(State.TagBuffer, &State.TagBuffer);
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
  TagText(Copy, &Copy);
}

// Tag lies in memory that no handler can reach (the line when no handler is assigned, else the
// tag buffer of the scan or a copy of the caller's text), so it stays valid across the handler
// calls below. Whole, if given, is a string holding Tag, handed to OnFoundTag without a copy.
void TVornel::TagText(std::string_view Tag, const std::string* Whole) {
  // 1. Title collection.
  if (InTitle && !ContainsIgnoringCase(Tag, TitleEndTag)) {
    TitleText.reserve(TitleText.size() + Tag.size() + 2);
    TitleText += '<';
    TitleText.append(Tag);
    TitleText += '>';
    return;
  }
  // 2.
  if (OnFoundTag && !Contains(Tag, "!--")) OnFoundTag(*this, Whole ? *Whole : std::string(Tag));
  // 3. The name: up to the first space. Only names of six characters at most are looked at
  // below, so the search for the space can stop after seven.
  const std::string_view Head = Tag.substr(0, 7);
  const size_t Space = Head.find(' ');
  const std::string_view Name = Space == NotFound ? Tag : Tag.substr(0, Space);
  // 4.
  switch (Name.size()) {
    case 1:
      if (SameIgnoringCase(Name[0], 'A')) LinkAnalysis(Tag);
      break;
    case 3:
      if (EqualsIgnoringCase(Name, "IMG")) {
        AddResult(ImagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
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
        AddResult(FramePagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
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
  const Schemes U = SchemesOf(Address);
  const bool Remote = U.Http;
  // 2. The extension of the file name.
  const std::string_view Extension =
      FileExtension(AddressFileNameView(Address, U.Separator, U.Mailto));
  // 3. The group.
  int Pair = -1;
  if (!Extension.empty()) {
    if (ContainsIgnoringCase(Extension, "HTM") && !EqualsIgnoringCase(Extension, ".PHTML")) {
      Pair = HTMLPair;
    } else if (IsOneOf(Extension,
                       {".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".PSD", ".BMP"})) {
      Pair = ImagePair;
    } else if (IsOneOf(Extension, {".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"})) {
      Pair = MediaPair;
    } else if (IsOneOf(Extension, {".JS", ".CLASS", ".JAVA"})) {
      Pair = JavaPair;
    } else if (EqualsIgnoringCase(Extension, ".ASP")) {
      Pair = ASPPair;
    } else if (IsOneOf(Extension, {".PL", ".CGI"})) {
      Pair = PERLPair;
    } else if (ContainsIgnoringCase(Extension, "PHP") ||
               EqualsIgnoringCase(Extension, ".PHTML")) {
      Pair = PHPPair;
    } else if (EqualsIgnoringCase(Extension, ".CAB")) {
      Pair = ActiveXPair;
    }
  }
  if (Pair >= 0) AddResult(PairsId + 2 * Pair + (Remote ? 1 : 0), Address);
  // 4. The scheme.
  if (U.Mailto) {
    AddResult(EMailsId, Address.substr(7));
  } else if (U.Ftp) {
    AddResult(FTPlinksId, Address);
  } else if (U.Http) {
    AddResult(HTTPlinksId, Address);
  } else if (!U.Separator) {
    AddResult(LocallinksId, Address);
  } else if (OnFoundHyperlink) {
    OnFoundHyperlink(*this, std::string(Address));
  }
  // 5.
  AddResult(HyperlinksId, Address);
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
