#pragma once

// The rules that sort the address of an A tag: which schemes it contains, the extension of its
// file name, and the pair of result lists that the extension belongs to.

#include <cstddef>
#include <string_view>

namespace vornel {

// Which of "MAILTO:", "FTP://", "HTTP://" and "://" an address contains, ignoring case.
struct Schemes {
  bool Mailto = false;
  bool Ftp = false;
  bool Http = false;
  bool Separator = false;                          // "://"
  size_t FirstSeparator = std::string_view::npos;  // where the first "://" is
};

// What the link analysis needs to know of an address.
struct AddressClass {
  Schemes U;
  int Pair = -1;  // the pair of the extension table (see PairId), or -1
};

// The schemes and the pair of Address, which lies in a readable text that begins at Floor.
AddressClass ClassifyAddress(std::string_view Address, const char* Floor);

}  // namespace vornel
