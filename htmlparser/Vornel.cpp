#include "htmlparser/Vornel.h"

#include <cstdint>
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

// The result lists by number (see TVornel::ResultList) and the pairs by number.
enum ResultId {
  HyperlinksId,
  ImagesId,
  EMailsId,
  HTTPlinksId,
  FTPlinksId,
  LocallinksId,
  FramePagesId,
  PairsId  // + 2 * pair number + 1 for Remote
};
constexpr int HTMLPair = 0, ImagePair = 1, MediaPair = 2, JavaPair = 3, ActiveXPair = 4,
              ASPPair = 5, PHPPair = 6, PERLPair = 7;

// The case rule: only the letters a to z change; every other byte stays as it is.
inline char Upper(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

// Upper(A) == Upper(B).
inline bool SameIgnoringCase(char A, char B) { return Upper(A) == Upper(B); }

// Byte searches that jump over runs of uninteresting bytes sixteen at a time. They are inline so
// that the many short searches of a page (a tag is some tens of bytes) cost no library call.

// The first of the bytes A, B and C in [From, To), or To.
inline const char* FindFirstOf(const char* From, const char* To, char A, char B, char C,
                               const char* Floor = nullptr) {
#if defined(__SSE2__)
  // Floor: the start of the readable text that [From, To) lies in. When the last piece is
  // shorter than sixteen bytes and the text holds sixteen before To, they are read at once and
  // the bytes before From ignored.
  if (!Floor) Floor = From;
  const __m128i VA = _mm_set1_epi8(A), VB = _mm_set1_epi8(B), VC = _mm_set1_epi8(C);
  auto MaskAt = [&](const char* At) {
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(At));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(Block, VA), _mm_cmpeq_epi8(Block, VB)),
                     _mm_cmpeq_epi8(Block, VC))));
  };
  for (; To - From >= 16; From += 16)
    if (const unsigned Mask = MaskAt(From)) return From + __builtin_ctz(Mask);
  if (From < To && To - Floor >= 16) {
    const char* const Last = To - 16;
    const unsigned Mask = MaskAt(Last) >> (From - Last);
    return Mask ? From + __builtin_ctz(Mask) : To;
  }
#else
  (void)Floor;
#endif
  for (; From < To; ++From)
    if (*From == A || *From == B || *From == C) return From;
  return To;
}

// The position of the first C in S from From on, or NotFound; no library call for the many
// short searches of the analysis.
inline size_t Find(std::string_view S, char C, size_t From = 0) {
  if (From >= S.size()) return std::string_view::npos;
  const char* const Data = S.data();
  const char* const End = FindFirstOf(Data + From, Data + S.size(), C, C, C, Data);
  return End == Data + S.size() ? std::string_view::npos : static_cast<size_t>(End - Data);
}

// The position of the last C in S, or NotFound.
inline size_t FindLast(std::string_view S, char C) {
  const char* const Data = S.data();
  const char* End = Data + S.size();
#if defined(__SSE2__)
  const __m128i Wanted = _mm_set1_epi8(C);
  auto MaskAt = [&](const char* At) {
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(At)), Wanted)));
  };
  for (; End - Data >= 16; End -= 16)
    if (const unsigned Mask = MaskAt(End - 16))
      return static_cast<size_t>(End - 16 - Data) + (31 - __builtin_clz(Mask));
  if (End > Data && S.size() >= 16) {
    // The first bytes, read with the sixteen that follow them; those after End are ignored.
    const unsigned Mask = MaskAt(Data) & ((1u << (End - Data)) - 1);
    return Mask ? static_cast<size_t>(31 - __builtin_clz(Mask)) : std::string_view::npos;
  }
#endif
  while (End > Data)
    if (*--End == C) return static_cast<size_t>(End - Data);
  return std::string_view::npos;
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

// Whether the tag name of Tag (the part before its first space) is Name, an upper-case name
// with no space: then Tag begins with Name, ignoring case, followed by a space or by nothing.
inline bool IsName(std::string_view Tag, std::string_view Name) {
  return Tag.size() >= Name.size() && EqualsIgnoringCase(Tag.substr(0, Name.size()), Name) &&
         (Tag.size() == Name.size() || Tag[Name.size()] == ' ');
}

// Whether Tag (not empty) may have a name that the analysis acts on (A, IMG, FRAME, META, !--,
// TITLE, /TITLE), judged by its first two characters; any other tag changes nothing unless a
// title is being collected or OnFoundTag is assigned.
inline bool NameMayMatter(std::string_view Tag) {
  const size_t Size = Tag.size();
  const char Second = Size > 1 ? Upper(Tag[1]) : '\0';
  switch (Upper(Tag[0])) {
    case 'A':
      return Size == 1 || Second == ' ';
    case 'I':
      return Size >= 3 && Second == 'M';
    case 'F':
      return Size >= 5 && Second == 'R';
    case 'M':
      return Size >= 4 && Second == 'E';
    case '!':
      return Size >= 3 && Second == '-';
    case 'T':
      return Size >= 5 && Second == 'I';
    case '/':
      return Size >= 6 && Second == 'T';
    default:
      return false;
  }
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
  if (Literal.empty()) return false;
  for (size_t At = Find(Text, Literal[0]); At != NotFound; At = Find(Text, Literal[0], At + 1))
    if (Text.compare(At, Literal.size(), Literal) == 0) return true;
  return false;
}

std::string_view ExtractAttributeView(std::string_view Tag, std::string_view Name) {
  const size_t Start = FindIgnoringCase(Tag, Name);
  if (Start == NotFound) return {};
  // Only a double quote, a space and ">" can end the walk before the last character.
  const char* const Data = Tag.data();
  const char* const Last = Data + Tag.size() - 1;
  bool InQuotes = false;
  for (const char* At = Data + Start;; ++At) {
    At = FindFirstOf(At, Last + 1, ' ', '"', '>', Data);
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

// AttributeValue(ExtractAttribute(Tag, "href")), in one pass over the value in the usual case of
// href="value": the walk of ExtractAttribute then ends after the closing quote (or at a ">"
// before it, which sends the tag the long way) and AttributeValue gives what lies between the
// two quotes, whatever follows.
std::string_view HrefValue(std::string_view Tag) {
  const size_t Start = FindIgnoringCase(Tag, "href");
  if (Start != NotFound && Start + 5 < Tag.size() && Tag[Start + 4] == '=' &&
      Tag[Start + 5] == '"') {
    const char* const Data = Tag.data();
    const char* const End = Data + Tag.size();
    const char* const Close = FindFirstOf(Data + Start + 6, End, '"', '>', '"', Data);
    if (Close != End && *Close == '"')
      return Tag.substr(Start + 6, static_cast<size_t>(Close - Data) - Start - 6);
  }
  return AttributeValueView(ExtractAttributeView(Tag, "href"));
}

// Which of "MAILTO:", "FTP://", "HTTP://" and "://" an address contains, ignoring case. Each of
// them holds a ":" at a fixed place, so one pass over the colons of the address answers all four.
struct Schemes {
  bool Mailto = false;
  bool Ftp = false;
  bool Http = false;
  bool Separator = false;  // "://"
  size_t FirstSeparator = std::string_view::npos;
};
Schemes SchemesOf(std::string_view Address) {
  Schemes Found;
  const char* const Data = Address.data();
  const size_t Size = Address.size();
  for (size_t At = Find(Address, ':'); At != NotFound; At = Find(Address, ':', At + 1)) {
    if (At >= 6 && EqualsIgnoringCase(Address.substr(At - 6, 6), "MAILTO")) Found.Mailto = true;
    if (At + 2 < Size && Data[At + 1] == '/' && Data[At + 2] == '/') {
      if (!Found.Separator) Found.FirstSeparator = At;
      Found.Separator = true;
      if (At >= 3 && EqualsIgnoringCase(Address.substr(At - 3, 3), "FTP")) Found.Ftp = true;
      if (At >= 4 && EqualsIgnoringCase(Address.substr(At - 4, 4), "HTTP")) Found.Http = true;
    }
  }
  return Found;
}

// FileExtension(AddressFileNameView(Address, ...)) in one pass over the part after the last "/":
// the file name is that part up to its first "?", if the part holds a "." at all.
std::string_view ExtensionOf(std::string_view Address, const Schemes& U) {
  if (Address.empty()) return {};
  std::string_view Rest = Address;
  if (U.Separator) {
    Rest = Address.substr(U.FirstSeparator + 3);
  } else if (U.Mailto) {
    Rest = Address.substr(7);
  }
  const size_t Slash = FindLast(Rest, '/');
  if (Slash != NotFound) Rest = Rest.substr(Slash + 1);
  bool Dot = false;
  size_t Query = NotFound, Last = NotFound;  // the first "?"; the last of ".\:" before it
  for (size_t At = 0; At < Rest.size(); ++At) {
    const char C = Rest[At];
    if (C == '.') {
      Dot = true;
      if (Query == NotFound) Last = At;
    } else if (C == '?') {
      if (Query == NotFound) Query = At;
    } else if ((C == '\\' || C == ':') && Query == NotFound) {
      Last = At;
    }
  }
  if (!Dot || Last == NotFound || Rest[Last] != '.') return {};
  return Rest.substr(Last, (Query == NotFound ? Rest.size() : Query) - Last);
}

// SchemesOf and ExtensionOf at once for an address of 64 bytes at most, from one reading of it
// in blocks of sixteen: a bit mask for each character that matters, and bit operations on them.
// Floor is the start of the readable text that the address lies in (a last block shorter than
// sixteen bytes is read with the bytes before it). False, and nothing done, when the address is
// empty, longer or too near the start of the text; the two routines above then do the work.
bool AddressFacts(std::string_view Address, const char* Floor, Schemes& U,
                  std::string_view& Extension) {
#if defined(__SSE2__)
  const size_t Size = Address.size();
  const char* const Data = Address.data();
  if (Size == 0 || Size > 64 || static_cast<size_t>(Data + Size - Floor) < 16) return false;
  uint64_t Colon = 0, Slash = 0, Dot = 0, Query = 0, Backslash = 0;
  for (size_t Offset = 0; Offset < Size; Offset += 16) {
    const bool Whole = Size - Offset >= 16;
    const char* const Load = Whole ? Data + Offset : Data + Size - 16;
    const unsigned Shift = Whole ? 0 : static_cast<unsigned>(Offset + 16 - Size);
    const __m128i Block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Load));
    auto MaskOf = [&](char C) {
      const unsigned Bits =
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Block, _mm_set1_epi8(C))));
      return static_cast<uint64_t>(Bits >> Shift) << Offset;
    };
    Colon |= MaskOf(':');
    Slash |= MaskOf('/');
    Dot |= MaskOf('.');
    Query |= MaskOf('?');
    Backslash |= MaskOf('\\');
  }
  U = Schemes();
  for (uint64_t Bits = Colon; Bits; Bits &= Bits - 1) {
    const size_t At = static_cast<size_t>(__builtin_ctzll(Bits));
    if (At >= 6 && EqualsIgnoringCase(Address.substr(At - 6, 6), "MAILTO")) U.Mailto = true;
    if (At + 2 < Size && Data[At + 1] == '/' && Data[At + 2] == '/') {
      if (!U.Separator) U.FirstSeparator = At;
      U.Separator = true;
      if (At >= 3 && EqualsIgnoringCase(Address.substr(At - 3, 3), "FTP")) U.Ftp = true;
      if (At >= 4 && EqualsIgnoringCase(Address.substr(At - 4, 4), "HTTP")) U.Http = true;
    }
  }
  auto From = [](size_t Position) { return Position >= 64 ? 0 : ~uint64_t{0} << Position; };
  // The part after "://" or "MAILTO:", then after its last "/": the file name's text.
  const size_t RestStart = U.Separator ? U.FirstSeparator + 3 : U.Mailto ? 7 : 0;
  const uint64_t Slashes = Slash & From(RestStart);
  const size_t NameStart = Slashes ? 64 - static_cast<size_t>(__builtin_clzll(Slashes)) : RestStart;
  Extension = {};
  if (!(Dot & From(NameStart))) return true;  // no "." at all: no file name
  const uint64_t Queries = Query & From(NameStart);
  const size_t NameEnd = Queries ? static_cast<size_t>(__builtin_ctzll(Queries)) : Size;
  const uint64_t Separators = (Dot | Backslash | Colon) & From(NameStart) & ~From(NameEnd);
  if (!Separators) return true;
  const size_t Last = 63 - static_cast<size_t>(__builtin_clzll(Separators));
  if (Data[Last] == '.') Extension = Address.substr(Last, NameEnd - Last);
  return true;
#else
  (void)Address;
  (void)Floor;
  (void)U;
  (void)Extension;
  return false;
#endif
}

// AddressFileName, told where the address's first "://" is (NotFound: nowhere) and whether it
// contains "MAILTO:".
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

// A text of six bytes at most as one number: its length, then its bytes.
constexpr uint64_t ShortKey(std::string_view Text) {
  uint64_t Key = Text.size();
  for (size_t I = 0; I < Text.size(); ++I)
    Key |= static_cast<uint64_t>(static_cast<unsigned char>(Text[I])) << (8 * (I + 1));
  return Key;
}

// The pair of the extension table that an extension belongs to, or -1. The tests are
// made in the table's order: "contains HTM" (but not ".PHTML"), the exact extensions of the
// groups 2 to 6, "contains PHP" or ".PHTML", ".CAB". No exact extension contains "HTM" or "PHP",
// so the exact ones can all be looked up at once.
int PairOf(std::string_view Extension) {
  if (Extension.empty()) return -1;
  const bool Phtml = EqualsIgnoringCase(Extension, ".PHTML");
  if (!Phtml && ContainsIgnoringCase(Extension, "HTM")) return HTMLPair;
  if (Extension.size() <= 6) {
    uint64_t Key = Extension.size();  // the upper-cased bytes above the length
    for (size_t I = 0; I < Extension.size(); ++I)
      Key |= static_cast<uint64_t>(static_cast<unsigned char>(Upper(Extension[I])))
             << (8 * (I + 1));
    switch (Key) {
      case ShortKey(".JPG"):
      case ShortKey(".JPEG"):
      case ShortKey(".GIF"):
      case ShortKey(".TIF"):
      case ShortKey(".PCX"):
      case ShortKey(".PNG"):
      case ShortKey(".PSD"):
      case ShortKey(".BMP"):
        return ImagePair;
      case ShortKey(".AVI"):
      case ShortKey(".MP3"):
      case ShortKey(".AU"):
      case ShortKey(".MOV"):
      case ShortKey(".MPG"):
      case ShortKey(".MPEG"):
        return MediaPair;
      case ShortKey(".JS"):
      case ShortKey(".CLASS"):
      case ShortKey(".JAVA"):
        return JavaPair;
      case ShortKey(".ASP"):
        return ASPPair;
      case ShortKey(".PL"):
      case ShortKey(".CGI"):
        return PERLPair;
      case ShortKey(".CAB"):
        return ActiveXPair;
      default:
        break;
    }
  }
  if (Phtml || ContainsIgnoringCase(Extension, "PHP")) return PHPPair;
  return -1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The four text routines of the tag analysis.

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
  return std::string(
      AddressFileNameView(Address, Address.find("://"), Contains(Address, "MAILTO:")));
}

// ---------------------------------------------------------------------------------------------
// The component.

StringList& TVornel::HTML() { return FHTML; }

void TVornel::SetHTML(const StringList& Lines) { FHTML.Assign(Lines); }

TParsed& TVornel::Parsed() { return FParsed; }

bool TVornel::AnyHandlerAssigned() const {
  return OnParsing || OnFoundHyperlink || OnFoundTag || OnFoundText || OnFoundComment;
}

// ---------------------------------------------------------------------------------------------
// The scanner.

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
    if (Used < FAvailable[Id]) {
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
    for (int Id = 0; Id < ResultListCount; ++Id) {
      FUsed[Id] = 0;
      FAvailable[Id] = ResultList(Id).Count();
    }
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
      ScanLine(State, Index + 1);
    } else {
      // No handler: nothing but this scan runs until the line is done, so the line can be read
      // in place.
      ScanLineQuietly(State, Line.data(), Line.size());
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

// Scans one non-empty line, State.LineCopy, while handlers are assigned. Instead of stepping
// through the characters one by one it jumps from one "<" or ">" that matters to the next and
// takes the runs between them whole; OnParsing, when assigned, is still called once before each
// character, in order and before the character's effect, which it cannot change (the scan state
// is out of its reach and the line is a copy).
void TVornel::ScanLine(ScanState& State, int LineNumber) {
  const char* Line = State.LineCopy.data();
  size_t Length = State.LineCopy.size();
  size_t At = 0;
  while (At < Length) {
    if (!State.TagMode) {
      const char* Open = FindOpen(Line + At, Line + Length);
      const size_t Stop = static_cast<size_t>(Open - Line);
      const bool Found = Stop < Length;
      if (OnParsing) FireParsing(Found ? Stop - At + 1 : Length - At, LineNumber);
      if (!Found) {
        // The run goes on into the next line. The line's copy becomes the buffer if it can.
        if (State.TextBuffer.empty()) {
          State.LineCopy.erase(0, At);
          State.TextBuffer.swap(State.LineCopy);
        } else {
          State.TextBuffer.append(Line + At, Length - At);
        }
        return;
      }
      if (State.TextBuffer.empty() && Stop - At >= 65536 && Stop - At > Length - Stop) {
        // A long run that fills most of the line: the line's copy itself becomes the text, and
        // only the rest of the line is copied, so that the line is not held three times over.
        std::string Rest(Line + Stop + 1, Length - Stop - 1);
        State.LineCopy.resize(Stop);
        State.LineCopy.erase(0, At);
        State.TextBuffer.swap(State.LineCopy);
        State.LineCopy.swap(Rest);
        Line = State.LineCopy.data();
        Length = State.LineCopy.size();
        TextRun(State.TextBuffer);
        State.TextBuffer = std::string();
        State.TagMode = true;
        State.TagBuffer.clear();
        At = 0;
        continue;
      }
      if (State.TextBuffer.empty()) {
        if (Stop > At) {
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
        // The tag goes on into the next line. The line's copy becomes the buffer if it can.
        if (State.TagBuffer.empty()) {
          State.LineCopy.erase(0, At);
          State.TagBuffer.swap(State.LineCopy);
        } else {
          State.TagBuffer.append(Line + At, Length - At);
        }
        return;
      }
      // A handler may be called: hand it the buffer, whose memory is reused, not a new copy.
      State.TagBuffer.append(Line + At, Stop - At);
      TagText(State.TagBuffer, &State.TagBuffer);
      State.TagBuffer.clear();
      State.TagMode = false;
      At = Stop + 1;
    }
  }
}

// ScanLine for a scan with no handler assigned, where no code but this component's can run until
// the line is done. It takes the line sixteen bytes at a time and goes through the "<" and ">"
// of each block with bit operations, so that the many short tags and text runs of a page cost
// no search of their own. Tags that cannot change anything are skipped (see NameMayMatter).
void TVornel::ScanLineQuietly(ScanState& State, const char* Line, size_t Length) {
  bool TagMode = State.TagMode;
  size_t Start = 0;  // where the current text run, or the current tag text, begins in this line
  auto Event = [&](size_t At) {
    if (!TagMode) {
      if (Line[At] != '<') return;  // a ">" in text is text
      if (State.TextBuffer.empty()) {
        if (At > Start && InTitle) TextRun(std::string_view(Line + Start, At - Start));
      } else {
        State.TextBuffer.append(Line + Start, At - Start);
        TextRun(State.TextBuffer);
        State.TextBuffer.clear();
      }
      TagMode = true;
      State.TagBuffer.clear();
    } else if (Line[At] == '<') {
      State.TagBuffer.clear();  // the tag text restarts after it
    } else {
      if (State.TagBuffer.empty()) {
        const std::string_view Tag(Line + Start, At - Start);
        if (InTitle || (!Tag.empty() && NameMayMatter(Tag))) TagText(Tag, nullptr);
      } else {
        State.TagBuffer.append(Line + Start, At - Start);
        TagText(State.TagBuffer, nullptr);
        State.TagBuffer.clear();
      }
      TagMode = false;
    }
    Start = At + 1;
  };
  size_t Block = 0;
#if defined(__SSE2__)
  const __m128i Open = _mm_set1_epi8('<'), Close = _mm_set1_epi8('>');
  for (; Length - Block >= 16; Block += 16) {
    const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Line + Block));
    unsigned Mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(Bytes, Open), _mm_cmpeq_epi8(Bytes, Close))));
    for (; Mask; Mask &= Mask - 1) Event(Block + static_cast<unsigned>(__builtin_ctz(Mask)));
  }
  if (Block < Length && Length >= 16) {
    // The last bytes, read with the ones before them, which are ignored.
    const size_t Last = Length - 16;
    const __m128i Bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Line + Last));
    unsigned Mask = static_cast<unsigned>(_mm_movemask_epi8(
                        _mm_or_si128(_mm_cmpeq_epi8(Bytes, Open), _mm_cmpeq_epi8(Bytes, Close)))) >>
                    (Block - Last);
    for (; Mask; Mask &= Mask - 1) Event(Block + static_cast<unsigned>(__builtin_ctz(Mask)));
    Block = Length;
  }
#endif
  for (; Block < Length; ++Block)
    if (Line[Block] == '<' || Line[Block] == '>') Event(Block);
  // The run or the tag goes on into the next line.
  (TagMode ? State.TagBuffer : State.TextBuffer).append(Line + Start, Length - Start);
  State.TagMode = TagMode;
}

// Calls Handler with a string holding Text: the component's spare string, whose memory is
// reused from call to call, unless a call that uses it is still running (a handler that parses
// again), in which case a new one.
void TVornel::CallWithText(const std::function<void(TVornel&, const std::string&)>& Handler,
                           std::string_view Text) {
  if (FSpareInUse) {
    Handler(*this, std::string(Text));
    return;
  }
  FSpareInUse = true;
  struct Release {
    bool& InUse;
    ~Release() { InUse = false; }
  } Guard{FSpareInUse};
  FSpare.assign(Text);
  Handler(*this, FSpare);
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
// The tag analysis.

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
  // 3-4. The name is the part before the first space, so a name of the table below is the
  // text's start followed by a space or by nothing; the first character tells which to try.
  if (Tag.empty()) return;
  switch (Upper(Tag[0])) {
    case 'A':
      if (IsName(Tag, "A")) LinkAnalysis(Tag);
      break;
    case 'I':
      if (IsName(Tag, "IMG"))
        AddResult(ImagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
      break;
    case 'F':
      if (IsName(Tag, "FRAME"))
        AddResult(FramePagesId, AttributeValueView(ExtractAttributeView(Tag, "src")));
      break;
    case 'M':
      if (IsName(Tag, "META")) MetaAnalysis(Tag);
      break;
    case '!':
      if (IsName(Tag, "!--") && OnFoundComment) {
        CallWithText(OnFoundComment,
                     Tag.size() < 8 ? std::string_view() : Tag.substr(4, Tag.size() - 7));
      }
      break;
    case 'T':
      if (IsName(Tag, "TITLE")) {
        InTitle = true;
        TitleEndTag = "/TITLE";
      }
      break;
    case '/':
      if (IsName(Tag, "/TITLE")) {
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
  const std::string_view Address = HrefValue(Tag);
  Schemes U;
  std::string_view Extension;  // 2. the extension of the file name
  if (!AddressFacts(Address, Tag.data(), U, Extension)) {
    U = SchemesOf(Address);
    Extension = ExtensionOf(Address, U);
  }
  const bool Remote = U.Http;
  // 3. The group.
  const int Pair = PairOf(Extension);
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
    CallWithText(OnFoundHyperlink, Address);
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
