#pragma once

// The HTML parser component: TVornel scans HTML text given as lines,
// reports text runs, tags, comments and links of unusual schemes through five optional events,
// and sorts the links and page facts that it finds into its parse results, TParsed.

#include <functional>
#include <string>
#include <string_view>

#include "htmlparser/StringList.h"
#include "htmlparser/TextRoutines.h"

// A pair of link lists: Local (upper-cased address does not contain "HTTP://") and Remote.
struct TLocalRemote {
  StringList Local;
  StringList Remote;
};

// The results of one Parse.
struct TParsed {
  std::string Title, Keyword, Description;
  TLocalRemote HTML, Image, Media, Java, ActiveX, ASP, PHP, PERL;
  StringList Hyperlinks, Images, EMails, HTTPlinks, FTPlinks, Locallinks, FramePages;
};

class TVornel {
 public:
  // The held lines; the caller may fill or change them directly.
  StringList& HTML();
  // Empties the held lines, then copies every line of Lines into them.
  void SetHTML(const StringList& Lines);
  // The held results record itself.
  TParsed& Parsed();

  // Empties the results, then scans the held lines, handing each tag to HandleTag and
  // each text run to HandleText. Accepts any bytes. Handlers may change the held lines while the
  // scan runs: the line being scanned is scanned as it was when the scan reached it, and a line
  // that no longer exists ends the scan (as if the document ended there).
  void Parse();
  // Analyses one tag text, without its angle brackets.
  void HandleTag(const std::string& Tag);
  // Routes one text run into the title being collected, or to OnFoundText.
  void HandleText(const std::string& Text);

  // Events: called only when assigned, synchronously, with this component as Sender.
  std::function<void(TVornel& Sender, int Lines, int Total)> OnParsing;
  std::function<void(TVornel& Sender, const std::string& Hyperlink)> OnFoundHyperlink;
  std::function<void(TVornel& Sender, const std::string& Tag)> OnFoundTag;
  std::function<void(TVornel& Sender, const std::string& Text)> OnFoundText;
  std::function<void(TVornel& Sender, const std::string& Comment)> OnFoundComment;

  // Title state; it carries over from one Parse to the next.
  bool InTitle = false;
  std::string TitleText;
  std::string TitleEndTag;

 private:
  struct ScanState;

  bool AnyHandlerAssigned() const;
  void ScanLine(ScanState& State, int LineNumber);
  void ScanLineQuietly(ScanState& State, const char* Line, size_t Length);
  void FireParsing(size_t Count, int LineNumber);
  void TextRun(std::string_view Text);
  void TextRun(const std::string& Text);
  void TagText(std::string_view Tag, const std::string* Whole);
  void CallWithText(const std::function<void(TVornel&, const std::string&)>& Handler,
                    std::string_view Text);
  void LinkAnalysis(std::string_view Tag);
  void MetaAnalysis(std::string_view Tag);

  StringList& ResultList(int Id);  // by its number in ResultLists
  void AddResult(int Id, std::string_view Value);

  StringList FHTML;
  TParsed FParsed;
  std::string FSpare;  // see CallWithText
  bool FSpareInUse = false;
};
