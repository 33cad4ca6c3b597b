#pragma once

// The link rules of the parser written out plainly, one step after another, as a reference that
// the tests and the fuzzer hold the fast routines to.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace plainrules {

// Upper case for the letters a to z only.
inline std::string Up(std::string Text) {
  for (char& C : Text)
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
  return Text;
}

inline std::string PlainAddressFileName(const std::string& Address) {
  if (Address.empty()) return "";
  std::string Rest = Address;
  if (Address.find("://") != std::string::npos)
    Rest = Address.substr(Address.find("://") + 3);
  else if (Address.find("MAILTO:") != std::string::npos)
    Rest = Address.substr(7);
  if (Rest.rfind('/') != std::string::npos) Rest = Rest.substr(Rest.rfind('/') + 1);
  if (Rest.find('.') == std::string::npos) return "";
  return Rest.substr(0, Rest.find('?'));
}

// The lists of the link classification that an address goes to, besides Hyperlinks,
// written out plainly; pair lists are named "HTML.Local" and so on.
inline std::vector<std::pair<std::string, std::string>> PlainClassification(
    const std::string& Address) {
  std::vector<std::pair<std::string, std::string>> Lists;
  const std::string U = Up(Address);
  const std::string FileName = PlainAddressFileName(U);
  const size_t Last = FileName.find_last_of(".\\:");
  const std::string Extension =
      Last != std::string::npos && FileName[Last] == '.' ? FileName.substr(Last) : "";
  auto Is = [&Extension](std::initializer_list<const char*> Names) {
    for (const char* Name : Names)
      if (Extension == Name) return true;
    return false;
  };
  std::string Pair;
  if (Extension.find("HTM") != std::string::npos && Extension != ".PHTML")
    Pair = "HTML";
  else if (Is({".JPG", ".JPEG", ".GIF", ".TIF", ".PCX", ".PNG", ".PSD", ".BMP"}))
    Pair = "Image";
  else if (Is({".AVI", ".MP3", ".AU", ".MOV", ".MPG", ".MPEG"}))
    Pair = "Media";
  else if (Is({".JS", ".CLASS", ".JAVA"}))
    Pair = "Java";
  else if (Is({".ASP"}))
    Pair = "ASP";
  else if (Is({".PL", ".CGI"}))
    Pair = "PERL";
  else if (Extension.find("PHP") != std::string::npos || Extension == ".PHTML")
    Pair = "PHP";
  else if (Is({".CAB"}))
    Pair = "ActiveX";
  const bool Remote = U.find("HTTP://") != std::string::npos;
  if (!Pair.empty()) Lists.emplace_back(Pair + (Remote ? ".Remote" : ".Local"), Address);
  if (U.find("MAILTO:") != std::string::npos)
    Lists.emplace_back("EMails", Address.substr(7));
  else if (U.find("FTP://") != std::string::npos)
    Lists.emplace_back("FTPlinks", Address);
  else if (Remote)
    Lists.emplace_back("HTTPlinks", Address);
  else if (U.find("://") == std::string::npos)
    Lists.emplace_back("Locallinks", Address);
  return Lists;
}

}  // namespace plainrules
