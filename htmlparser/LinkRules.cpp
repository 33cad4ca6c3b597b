#include "htmlparser/LinkRules.h"

#include <bit>
#include <cstdint>

#include "htmlparser/ByteBlocks.h"
#include "htmlparser/ResultLists.h"
#include "htmlparser/TextRoutines.h"
#include "htmlparser/TextSearch.h"

namespace vornel {
namespace {

// Each scheme holds a ":" at a fixed place, so one pass over the colons of the address answers
// all four. Colons gives their positions in turn, NotFound at the end.
template <typename ColonPositions>
Schemes SchemesAtColons(std::string_view Address, ColonPositions&& Colons) {
  Schemes Found;
  const size_t Size = Address.size();
  for (size_t At = Colons(); At != NotFound; At = Colons()) {
    if (At >= 6 && EqualsIgnoringCase(Address.substr(At - 6, 6), "MAILTO")) Found.Mailto = true;
    if (At + 2 < Size && Address[At + 1] == '/' && Address[At + 2] == '/') {
      if (!Found.Separator) Found.FirstSeparator = At;
      Found.Separator = true;
      if (At >= 3 && EqualsIgnoringCase(Address.substr(At - 3, 3), "FTP")) Found.Ftp = true;
      if (At >= 4 && EqualsIgnoringCase(Address.substr(At - 4, 4), "HTTP")) Found.Http = true;
    }
  }
  return Found;
}

Schemes SchemesOf(std::string_view Address) {
  size_t Next = 0;
  return SchemesAtColons(Address, [&] {
    const size_t At = Find(Address, ':', Next);
    Next = At + 1;
    return At;
  });
}

// The extension of the address's file name: the part from the last of ".", "\" and ":" in the
// file name on, when that last one is a ".".
std::string_view ExtensionOf(std::string_view Address, const Schemes& U) {
  const std::string_view FileName = AddressFileNameView(Address, U.FirstSeparator, U.Mailto);
  const size_t Last = FileName.find_last_of(".\\:");
  if (Last == std::string_view::npos || FileName[Last] != '.') return {};
  return FileName.substr(Last);
}

// SchemesOf and ExtensionOf at once for an address of 64 bytes at most, from one reading of it
// in blocks: a bit mask for each character that matters, and bit operations on them. False,
// and nothing done, when the address is empty or longer; the two routines above then do the
// work.
bool AddressFacts(std::string_view Address, const char* Floor, Schemes& U,
                  std::string_view& Extension) {
  const size_t Size = Address.size();
  const char* const Data = Address.data();
  if (Size == 0 || Size > 64) return false;
  uint64_t Colon = 0, Slash = 0, Dot = 0, Query = 0, Backslash = 0;
  byteblocks::Forward(Floor, Data, Data + Size, [&](const byteblocks::Block& B) {
    const auto Offset = static_cast<unsigned>(B.At - Data);
    Colon |= uint64_t{B.Mask(':')} << Offset;
    Slash |= uint64_t{B.Mask('/')} << Offset;
    Dot |= uint64_t{B.Mask('.')} << Offset;
    Query |= uint64_t{B.Mask('?')} << Offset;
    Backslash |= uint64_t{B.Mask('\\')} << Offset;
    return false;
  });
  uint64_t Colons = Colon;
  U = SchemesAtColons(Address, [&] {
    if (!Colons) return NotFound;
    const auto At = static_cast<size_t>(std::countr_zero(Colons));
    Colons &= Colons - 1;
    return At;
  });
  auto From = [](size_t Position) { return Position >= 64 ? 0 : ~uint64_t{0} << Position; };
  // The part after "://" or "MAILTO:", then after its last "/": the file name's text.
  const size_t RestStart = U.Separator ? U.FirstSeparator + 3 : U.Mailto ? 7 : 0;
  const uint64_t Slashes = Slash & From(RestStart);
  const size_t NameStart = Slashes ? static_cast<size_t>(std::bit_width(Slashes)) : RestStart;
  Extension = {};
  if (!(Dot & From(NameStart))) return true;  // no "." at all: no file name
  const uint64_t Queries = Query & From(NameStart);
  const size_t NameEnd = Queries ? static_cast<size_t>(std::countr_zero(Queries)) : Size;
  const uint64_t Separators = (Dot | Backslash | Colon) & From(NameStart) & ~From(NameEnd);
  if (!Separators) return true;
  const size_t Last = static_cast<size_t>(std::bit_width(Separators)) - 1;
  if (Data[Last] == '.') Extension = Address.substr(Last, NameEnd - Last);
  return true;
}

// A text of six bytes at most as one number, without regard to case: its length, then its
// upper-cased bytes.
constexpr uint64_t ShortKey(std::string_view Text) {
  uint64_t Key = Text.size();
  for (size_t I = 0; I < Text.size(); ++I)
    Key |= uint64_t{static_cast<unsigned char>(Upper(Text[I]))} << (8 * (I + 1));
  return Key;
}

// The pair of the extension table that an extension belongs to, or -1. The tests are made in
// the table's order: "contains HTM" (but not ".PHTML"), the exact extensions of the groups 2 to
// 6, "contains PHP" or ".PHTML", ".CAB". No exact extension contains "HTM" or "PHP", so the
// exact ones can all be looked up at once.
int PairOf(std::string_view Extension) {
  if (Extension.empty()) return -1;
  const bool Phtml = EqualsIgnoringCase(Extension, ".PHTML");
  if (!Phtml && ContainsIgnoringCase(Extension, "HTM")) return HTMLPair;
  if (Extension.size() <= 6) {
    switch (ShortKey(Extension)) {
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

AddressClass ClassifyAddress(std::string_view Address, const char* Floor) {
  AddressClass Class;
  std::string_view Extension;  // of the file name
  if (!AddressFacts(Address, Floor, Class.U, Extension)) {
    Class.U = SchemesOf(Address);
    Extension = ExtensionOf(Address, Class.U);
  }
  Class.Pair = PairOf(Extension);
  return Class;
}

}  // namespace vornel
