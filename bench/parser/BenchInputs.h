#pragma once

// Inputs of the parser benchmarks (bench/parser and bench/compare): a generated page shaped like
// a search service's result page, documents built from it, a list of links, and the pathological
// shapes that the scan must handle in linear time and memory. Everything is deterministic.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/CoreTestSupport.h"

namespace benchinputs {

// A deterministic generator, so every run parses the same bytes; Variant picks its sequence.
using Random = coretest::Xorshift;
inline Random Generator(uint32_t Variant) { return Random(Variant * 2654435761u + 1); }

inline const char* const Words[] = {
    "rank",    "search",  "tool",     "keyword", "position", "site",   "page",    "web",
    "owner",   "results", "listing",  "best",    "guide",    "free",   "online",  "how",
    "to",      "the",     "and",      "for",     "with",     "your",   "check",   "track",
    "report",  "google",  "seo",      "quick",   "simple",   "daily",  "monitor", "compare",
    "ranking", "engine",  "optimize", "traffic", "visitors", "domain", "links",   "content"};

inline std::string Word(Random& R) { return Words[R.Below(sizeof Words / sizeof *Words)]; }

inline std::string Sentence(Random& R, size_t Count) {
  std::string Result;
  for (size_t I = 0; I < Count; ++I) {
    if (I) Result += ' ';
    Result += Word(R);
  }
  return Result;
}

inline std::string Token(Random& R, size_t Length) {
  static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
  std::string Result;
  for (size_t I = 0; I < Length; ++I) Result += Alphabet[R.Below(sizeof Alphabet - 1)];
  return Result;
}

// About Bytes of minified script on one line: comparisons, strings holding markup, and so on.
inline std::string Script(Random& R, size_t Bytes) {
  std::string S;
  while (S.size() < Bytes) {
    const std::string A = Token(R, 2), B = Token(R, 3);
    switch (R.Below(6)) {
      case 0:
        S += "var " + A + "=function(" + B + "){return " + B + "<" + A + "?" + B + ":null};";
        break;
      case 1:
        S += "for(var i=0;i<" + A + ".length;i++)" + B + "[i]=" + A + "[i]>>1;";
        break;
      case 2:
        S += A + ".innerHTML='<div class=\"" + B + "\">'+" + B + "+'</div>';";
        break;
      case 3:
        S +=
            "if(" + A + "&&" + B + ">0){" + A + "." + Token(R, 6) + "(\"" + Sentence(R, 3) + "\")}";
        break;
      case 4:
        S += "window." + A + "={" + B + ":\"" + Token(R, 24) +
             "\",n:" + std::to_string(R.Below(100000)) + "};";
        break;
      default:
        S += "(function(){var " + A + "=document.getElementById('" + B + "');})();";
        break;
    }
  }
  return S;
}

inline std::string Style(Random& R, size_t Bytes) {
  std::string S;
  while (S.size() < Bytes) {
    S += "." + Token(R, 6) + "{margin:" + std::to_string(R.Below(20)) + "px;color:#" + Token(R, 6) +
         ";font-size:" + std::to_string(12 + R.Below(10)) + "px}";
    S += "." + Token(R, 5) + " ." + Token(R, 4) + ">a:hover{text-decoration:underline}";
  }
  return S;
}

inline std::string Domain(Random& R) {
  static const char* const Tlds[] = {".com", ".net", ".org", ".co.uk", ".de", ".info"};
  return "www." + Word(R) + "-" + Word(R) + std::to_string(R.Below(1000)) +
         Tlds[R.Below(sizeof Tlds / sizeof *Tlds)];
}

inline std::string Path(Random& R) {
  static const char* const Ends[] = {".html", ".htm", ".php", "/", ".asp", ".php?id=", ".shtml"};
  std::string P = "/" + Word(R) + "/" + Word(R) + "-" + Word(R);
  const char* End = Ends[R.Below(sizeof Ends / sizeof *Ends)];
  P += End;
  if (std::string(End) == ".php?id=") P += std::to_string(R.Below(99999));
  return P;
}

// One organic result: a title link with an absolute address, its cite, a snippet, the cached and
// similar links, sometimes site links.
inline std::string Result(Random& R, int Number) {
  const std::string Scheme = R.Below(3) ? "https://" : "http://";
  const std::string Site = Domain(R);
  const std::string Url = Scheme + Site + Path(R);
  std::string H;
  H += "<div class=\"g\" data-hveid=\"CA" + Token(R, 6) +
       "\"><div class=\"tF2Cxc\"><div class=\"yuRUbf\">";
  H += "<a href=\"" + Url + "\" data-ved=\"2ahUKEw" + Token(R, 40) +
       "\" ping=\"/url?sa=t&amp;source=web&amp;rct=j&amp;url=" + Url + "&amp;ved=2ahUKE" +
       Token(R, 30) + "\">";
  H += "<br><h3 class=\"LC20lb MBeuO DKV0Md\">" + Sentence(R, 4 + R.Below(6)) + "</h3>";
  H += "<div class=\"TbwUpd NJjxre\"><cite class=\"iUh30 qLRx3b tjvcx\" role=\"text\">" + Scheme +
       Site + "<span class=\"dyjrff qzEoUe\"> &#8250; " + Word(R) + "</span></cite></div></a>";
  H += "<div class=\"B6fmyf\"><div class=\"TbwUpd\"></div><div class=\"eFM0qc\"><span><div "
       "jscontroller=\"hiU8Ie\" class=\"action-menu\">";
  H += "<a class=\"fl\" href=\"https://webcache.googleusercontent.com/search?q=cache:" +
       Token(R, 12) + ":" + Site + "/+" + Word(R) + "&amp;cd=" + std::to_string(Number) +
       "&amp;hl=en&amp;ct=clnk&amp;gl=us\">Cached</a>";
  H += "<a class=\"fl\" href=\"/search?q=related:" + Site + "/+" + Word(R) +
       "&amp;sa=X&amp;ved=2ahUKE" + Token(R, 20) + "\">Similar</a>";
  H += "</div></span></div></div></div>";
  H += "<div class=\"VwiC3b yXK7lf MUxGbd\" style=\"-webkit-line-clamp:2\"><span class=\"MUxGbd "
       "wuQ4Ob WZ8Tjf\">" +
       std::to_string(1 + R.Below(28)) + " Jan 2024 &mdash; </span>";
  H += "<span>" + Sentence(R, 8) + " <em>" + Word(R) + "</em> " + Sentence(R, 12) + " <em>" +
       Word(R) + "</em> " + Sentence(R, 6) + " ...</span></div>";
  if (R.Below(4) == 0) {
    H += "<table class=\"jmjoTe\"><tbody><tr>";
    for (int I = 0; I < 4; ++I)
      H += "<td><h3><a href=\"" + Scheme + Site + Path(R) + "\">" + Sentence(R, 2) +
           "</a></h3><div>" + Sentence(R, 7) + "</div></td>";
    H += "</tr></tbody></table>";
  }
  H += "</div></div>";
  return H;
}

// A page shaped like a search result page as a browser gives its body's outer HTML: long lines,
// inline scripts and styles, navigation, many result blocks with absolute addresses, pagination.
// About Bytes long; lines end in "\n".
inline std::string ResultPage(size_t Bytes = 1 << 20, uint32_t Variant = 1) {
  Random R = Generator(Variant);
  std::string P;
  P.reserve(Bytes + 16384);
  P += "<body jsmodel=\"hspDDf\" class=\"srp\" marginheight=\"3\" topmargin=\"3\" id=\"gsr\">";
  P += "<style data-iml=\"1700000000000\">" + Style(R, Bytes / 16) + "</style>\n";
  P += "<script nonce=\"" + Token(R, 22) + "\">" + Script(R, Bytes / 8) + "</script>\n";
  P += "<div class=\"L3eUgb\" data-hveid=\"1\"><div class=\"o3j99 n1xJcf Ne6nSd\"><div "
       "class=\"LX3sZb\">";
  static const char* const Nav[] = {
      "https://mail.google.com/mail/&amp;ogbl",
      "https://www.google.com/imghp?hl=en&amp;ogbl",
      "https://www.google.com/intl/en/about/products",
      "https://accounts.google.com/ServiceLogin?hl=en&amp;passive=true",
      "/advanced_search?q=rank+tool&amp;hl=en",
      "/preferences?hl=en",
      "https://policies.google.com/privacy?hl=en",
      "https://support.google.com/websearch/?hl=en",
      "/search?q=rank+tool&amp;tbm=isch",
      "/search?q=rank+tool&amp;tbm=nws"};
  for (const char* Link : Nav)
    P += "<a class=\"gb_d\" href=\"" + std::string(Link) + "\" target=\"_top\">" + Word(R) + "</a>";
  P += "</div></div></div>\n<div id=\"rcnt\"><div id=\"center_col\"><div id=\"search\"><div "
       "id=\"rso\">";
  const size_t Tail = Bytes / 8 + 4096;
  int Number = 0;
  std::string Line;
  while (P.size() + Line.size() + Tail < Bytes) {
    Line += Result(R, ++Number);
    if (Line.size() > 12000) {
      P += Line;
      P += '\n';
      Line.clear();
    }
  }
  P += Line;
  P += "</div></div></div></div>\n<div role=\"navigation\"><table class=\"AaVjTc\"><tbody><tr>";
  for (int Page = 1; Page <= 10; ++Page)
    P += "<td><a aria-label=\"Page " + std::to_string(Page) +
         "\" class=\"fl\" href=\"/search?q=rank+tool&amp;start=" + std::to_string(Page * 10) +
         "&amp;sa=N\">" + std::to_string(Page) + "</a></td>";
  P += "</tr></tbody></table></div>\n";
  P += "<script nonce=\"" + Token(R, 22) + "\">" +
       Script(R, Bytes > P.size() + 64 ? Bytes - P.size() - 64 : 64) + "</script>\n";
  P += "</body>\n";
  return P;
}

// A document of about Bytes built from whole copies of the page.
inline std::string Repeated(const std::string& Page, size_t Bytes) {
  std::string D;
  D.reserve(Bytes + Page.size());
  while (D.size() < Bytes) D += Page;
  return D;
}

// A long list of links, one short line each, like a directory or a site map; about Bytes long.
inline std::string LinkList(size_t Bytes) {
  Random R = Generator(11);
  std::string D = "<html><head><title>Site map</title></head><body><ul>\n";
  D.reserve(Bytes + 1024);
  while (D.size() < Bytes) {
    const std::string Url = (R.Below(2) ? "https://" : "http://") + Domain(R) + Path(R);
    D += "<li><a href=\"" + Url + "\" title=\"" + Word(R) + "\">" + Sentence(R, 3 + R.Below(4)) +
         "</a> - " + Sentence(R, 4 + R.Below(8)) + "</li>\n";
  }
  D += "</ul></body></html>\n";
  return D;
}

}  // namespace benchinputs
