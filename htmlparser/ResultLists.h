#pragma once

// The 23 result lists of TParsed, named and numbered once for the component, its tests and its
// fuzzer: the seven lists in declared order, then each pair's Local and Remote in the order
// HTML, Image, Media, Java, ActiveX, ASP, PHP, PERL.

#include <iterator>

#include "htmlparser/StringList.h"
#include "htmlparser/Vornel.h"

struct TResultList {
  const char* Name;                          // "Hyperlinks", ..., "HTML.Local", "HTML.Remote", ...
  StringList TParsed::*List;                 // one of the seven lists, or null for a pair's list:
  TLocalRemote TParsed::*Pair = nullptr;     // the pair
  StringList TLocalRemote::*Side = nullptr;  // and its side

  StringList& In(TParsed& P) const { return List ? P.*List : (P.*Pair).*Side; }
};

inline constexpr TResultList ResultLists[] = {
    {"Hyperlinks", &TParsed::Hyperlinks},
    {"Images", &TParsed::Images},
    {"EMails", &TParsed::EMails},
    {"HTTPlinks", &TParsed::HTTPlinks},
    {"FTPlinks", &TParsed::FTPlinks},
    {"Locallinks", &TParsed::Locallinks},
    {"FramePages", &TParsed::FramePages},
    {"HTML.Local", nullptr, &TParsed::HTML, &TLocalRemote::Local},
    {"HTML.Remote", nullptr, &TParsed::HTML, &TLocalRemote::Remote},
    {"Image.Local", nullptr, &TParsed::Image, &TLocalRemote::Local},
    {"Image.Remote", nullptr, &TParsed::Image, &TLocalRemote::Remote},
    {"Media.Local", nullptr, &TParsed::Media, &TLocalRemote::Local},
    {"Media.Remote", nullptr, &TParsed::Media, &TLocalRemote::Remote},
    {"Java.Local", nullptr, &TParsed::Java, &TLocalRemote::Local},
    {"Java.Remote", nullptr, &TParsed::Java, &TLocalRemote::Remote},
    {"ActiveX.Local", nullptr, &TParsed::ActiveX, &TLocalRemote::Local},
    {"ActiveX.Remote", nullptr, &TParsed::ActiveX, &TLocalRemote::Remote},
    {"ASP.Local", nullptr, &TParsed::ASP, &TLocalRemote::Local},
    {"ASP.Remote", nullptr, &TParsed::ASP, &TLocalRemote::Remote},
    {"PHP.Local", nullptr, &TParsed::PHP, &TLocalRemote::Local},
    {"PHP.Remote", nullptr, &TParsed::PHP, &TLocalRemote::Remote},
    {"PERL.Local", nullptr, &TParsed::PERL, &TLocalRemote::Local},
    {"PERL.Remote", nullptr, &TParsed::PERL, &TLocalRemote::Remote},
};

// The numbers of the result lists in the table, and of the pairs (a pair's Local list is
// PairsId + 2 * pair, its Remote list the next one).
enum ResultId {
  HyperlinksId,
  ImagesId,
  EMailsId,
  HTTPlinksId,
  FTPlinksId,
  LocallinksId,
  FramePagesId,
  PairsId
};
enum PairId { HTMLPair, ImagePair, MediaPair, JavaPair, ActiveXPair, ASPPair, PHPPair, PERLPair };
inline constexpr int ResultListCount = static_cast<int>(std::size(ResultLists));
static_assert(ResultListCount == PairsId + 2 * (PERLPair + 1));
