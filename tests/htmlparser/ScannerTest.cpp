// The scanner and the component's Parse contract.

#include <string>
#include <vector>

#include "VornelRecorder.h"
#include "htmlparser/ResultLists.h"

namespace {

using coretest::AllResults;

// One scanner document: Lines are the component's lines, Events the expected record of what fires,
// each entry its kind, a colon and the text, and Name labels the case in any failure.
struct ScanCase {
  const char* Name;
  Strings Lines;
  Strings Events;
};

// Events of text, tags, comments and unusual links, in order.
const std::vector<ScanCase> ScanCases = {
    {"plain text on two lines is one run, joined with nothing, at the end",
     {"Hello", "World"},
     {"text:HelloWorld"}},
    {"text, tag, text on one line", {"a<b>c"}, {"text:a", "tag:b", "text:c"}},
    {"a > outside a tag is text", {"a > b"}, {"text:a > b"}},
    {"a lone > is text", {">"}, {"text:>"}},
    {"a stray < loses what lies between it and the real tag",
     {"x < y <b>z"},
     {"text:x ", "tag:b", "text:z"}},
    {"the tag text is what follows the last <", {"<a<b>"}, {"tag:b"}},
    {"only < signs before a > give an empty tag", {"<<<>"}, {"tag:"}},
    {"an empty tag", {"<>"}, {"tag:"}},
    {"a tag whose name ends a line is joined to the next line without a space",
     {"<a", "href=\"x.htm\">t</a>"},
     {"tag:ahref=\"x.htm\"", "text:t", "tag:/a"}},
    {"a tag that goes on into the next line", {"<b", " class=x>t"}, {"tag:b class=x", "text:t"}},
    {"a tag split by a line holding only <", {"<b", "<", "i>"}, {"tag:i"}},
    {"a quoted value with > ends the tag there",
     {"<b title=\"a>b\">x"},
     {"tag:b title=\"a", "text:b\">x"}},
    {"a comment that holds a tag yields the inner tag, then the end as text",
     {"<!-- <b> -->"},
     {"tag:b", "text: -->"}},
    {"a comment", {"<!-- note -->"}, {"comment:note"}},
    {"an unterminated tag at the end fires nothing", {"x<abc"}, {"text:x"}},
    {"an unterminated tag over several lines fires nothing", {"<abc", "def", "ghi"}, {}},
    {"text runs carry over lines and are cut by tags",
     {"ab", "c<i>d", "e"},
     {"text:abc", "tag:i", "text:de"}},
    {"empty lines add nothing", {"", "a", "", "", "b<p>", ""}, {"text:ab", "tag:p"}},
    {"a run of spaces is a text run", {"<p>   <p>"}, {"tag:p", "text:   ", "tag:p"}},
    {"entities and white space stay as written",
     {"<p> a&amp;b\t </p>"},
     {"tag:p", "text: a&amp;b\t ", "tag:/p"}},
    {"a < in a tag on the next line restarts the tag", {"<abc def", "gh<i>"}, {"tag:i"}},
    {"the text after the last tag comes at the end", {"<i>", "x", "y"}, {"tag:i", "text:xy"}},
    {"tags keep their case and spaces", {"< A  Href = 'x' >"}, {"tag: A  Href = 'x' "}},
    {"NUL and high bytes are ordinary characters",
     {std::string("a\0b<\xff\x01>c", 8)},
     {std::string("text:a\0b", 8), "tag:\xff\x01", "text:c"}},
};

// SCOPED_TRACE puts each case's name into the failure message, so a mismatch inside the loop
// points at its document.
TEST_F(VornelRecorder, ScannerEventsInOrder) {
  for (const ScanCase& Case : ScanCases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Run(Case.Lines), Case.Events);
  }
}

// The same documents give the same events when OnParsing is assigned too (the scanner then
// steps through the characters for the progress event).
TEST_F(VornelRecorder, ScannerEventsInOrderWithProgress) {
  // The handler does nothing, so any difference from the table can only come from the way the
  // scanner walks the characters.
  V.OnParsing = [](TVornel&, int, int) {};
  for (const ScanCase& Case : ScanCases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Run(Case.Lines), Case.Events);
  }
}

// ... and the same results with no handler at all (the scanner then reads the lines in place).
TEST(VornelScanner, SameResultsWithAndWithoutHandlers) {
  // Worked: "<a" and "href=y.gif>" join into the tag "ahref=y.gif", which is no a tag, so y.gif is
  // no link; "<a href=u.asp" closes on the next line's ">", so u.asp is one; "<a href=<a
  // href=v.pl>" yields only what follows the last <.
  const Strings Lines = {"<title>T</title><a href=\"http://x.com/a.htm\">x</a>",
                         "<a",
                         "href=y.gif>",
                         "<img src=\"p.png\"><a href='mailto:j@k.l'>",
                         "<a href=ftp://f/g.cab><a href=\"https://s/t.php\"><a href=u.asp",
                         ">tail",
                         "<a href=<a href=v.pl>"};
  // Plain assigns no handler and Busy assigns every handler, each doing nothing, so the two runs
  // differ only in the scanning path taken.
  TVornel Plain;
  Plain.SetHTML(ListOf(Lines));
  Plain.Parse();
  TVornel Busy;
  Busy.OnParsing = [](TVornel&, int, int) {};
  Busy.OnFoundTag = [](TVornel&, const std::string&) {};
  Busy.OnFoundText = [](TVornel&, const std::string&) {};
  Busy.OnFoundComment = [](TVornel&, const std::string&) {};
  Busy.OnFoundHyperlink = [](TVornel&, const std::string&) {};
  Busy.SetHTML(ListOf(Lines));
  Busy.Parse();
  EXPECT_EQ(Entries(Plain.Parsed().Hyperlinks), Entries(Busy.Parsed().Hyperlinks));
  // The img source p.png is not among the hyperlinks, and https and mailto addresses are, each in
  // the order met.
  EXPECT_EQ(Entries(Plain.Parsed().Hyperlinks),
            (Strings{"http://x.com/a.htm", "mailto:j@k.l", "ftp://f/g.cab", "https://s/t.php",
                     "u.asp", "v.pl"}));
  EXPECT_EQ(Plain.Parsed().Title, "T");
  EXPECT_EQ(Entries(Plain.Parsed().Images), Strings{"p.png"});
}

// With no handler the scanner takes another road (it reads the lines in place and skips tags that
// cannot change anything): the results and the title state must be the same.
TEST(VornelScanner, TheRoadWithoutHandlersGivesTheSameResults) {
  // Every table document, plus documents that probe which tags the handler-free path may skip:
  // tags inside a title, tags split over lines, names in mixed case, and names that only start
  // like a known one (Imgx, titlex, metal, frameset).
  std::vector<Strings> Documents;
  for (const ScanCase& Case : ScanCases) Documents.push_back(Case.Lines);
  Documents.push_back({"<title>T<a href=x.htm></title><a href=y.htm>", "<a", " href=z.htm>"});
  Documents.push_back({"<TITLE>open<b", ">t</b><meta name=keyword content=\"c\">"});
  Documents.push_back({"<img src=a.gif><frame src=b.htm><!-- c --><a<a href='<x'>", "</title>"});
  Documents.push_back({"text", "<a href=\"http://h/p.php?q=1\">x", "</a", ">y"});
  Documents.push_back({"<iMG src=m.gif><fRaMe src=n.htm><MeTa name=Keyword CONTENT=\"k2\">",
                       "<tItLe>x<abbr></TiTlE><A><a\thref=t.htm><iframe src=i.htm><Imgx src=j>",
                       "<!--x --><!-- y --><t><tr><titlex><frameset><metal><a  href=q.htm>"});
  Documents.push_back({"<a href=\"a\"><<a href=b>><a href=c", "d>>>", "<", "a href=e>"});
  for (const Strings& Lines : Documents) {
    // Each document also runs as if an earlier parse had left a title open, since InTitle and
    // TitleEndTag outlast a Parse.
    for (bool StartInTitle : {false, true}) {
      SCOPED_TRACE(::testing::PrintToString(Lines) + (StartInTitle ? " in a title" : ""));
      TVornel Plain, Busy;
      Busy.OnFoundTag = [](TVornel&, const std::string&) {};
      Busy.OnFoundText = [](TVornel&, const std::string&) {};
      for (TVornel* V : {&Plain, &Busy}) {
        V->SetHTML(ListOf(Lines));
        // The two fields are set as a real parse leaves them: inside a title the end tag awaited
        // is "/TITLE", outside it is empty.
        V->InTitle = StartInTitle;
        V->TitleEndTag = StartInTitle ? "/TITLE" : "";
        V->Parse();
      }
      // The title state is compared besides the results because a following Parse starts from it.
      EXPECT_EQ(AllResults(Plain.Parsed()), AllResults(Busy.Parsed()));
      EXPECT_EQ(Plain.InTitle, Busy.InTitle);
      EXPECT_EQ(Plain.TitleText, Busy.TitleText);
      EXPECT_EQ(Plain.TitleEndTag, Busy.TitleEndTag);
    }
  }
}

// Same shape as ScanCase, but Events also holds the progress calls, written "parsing:" then the
// line counted from 1 and the number of lines.
struct ProgressCase {
  const char* Name;
  Strings Lines;
  Strings Events;
};

TEST_F(VornelRecorder, OnParsingBeforeEveryCharacterOfNonEmptyLines) {
  RecordParsing();
  const std::vector<ProgressCase> Cases = {
      {"two characters, an empty line, one character",
       {"ab", "", "c"},
       {"parsing:1/3", "parsing:1/3", "parsing:3/3", "text:abc"}},
      {"the progress comes before the character's effect",
       {"a<b>"},
       {"parsing:1/1", "parsing:1/1", "text:a", "parsing:1/1", "parsing:1/1", "tag:b"}},
      {"lines are counted from 1",
       {"", "", "<i>x"},
       {"parsing:3/3", "parsing:3/3", "parsing:3/3", "tag:i", "parsing:3/3", "text:x"}},
      {"only empty lines", {"", ""}, {}},
      {"a < inside a tag",
       {"<a<b>"},
       {"parsing:1/1", "parsing:1/1", "parsing:1/1", "parsing:1/1", "parsing:1/1", "tag:b"}},
  };
  for (const ProgressCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Run(Case.Lines), Case.Events);
  }
}

// Each call adds a line, so the total grows (1/2, then 2/3), but only the two lines that existed
// when Parse began are scanned; afterwards the list holds 4 lines.
TEST_F(VornelRecorder, OnParsingTotalIsTheCountNowButOnlyTheFirstLinesAreScanned) {
  V.OnParsing = [this](TVornel& Sender, int Lines, int Total) {
    Events.push_back("parsing:" + std::to_string(Lines) + "/" + std::to_string(Total));
    Sender.HTML().Add("<added>");
  };
  EXPECT_EQ(Run({"a", "b"}), (Strings{"parsing:1/2", "parsing:2/3", "text:ab"}));
  EXPECT_EQ(V.HTML().Count(), 4);
}

// The scanner has to look at OnParsing before every character, not once per Parse, or neither the
// handler clearing itself after two calls nor the new one assigned at the tag "x" would take
// effect.
TEST_F(VornelRecorder, OnParsingMayBeUnassignedAndAssignedDuringTheScan) {
  int Calls = 0;
  V.OnParsing = [&Calls](TVornel& Sender, int, int) {
    if (++Calls == 2) Sender.OnParsing = nullptr;
  };
  V.OnFoundTag = [&Calls, this](TVornel& Sender, const std::string& Tag) {
    Events.push_back("tag:" + Tag);
    if (Tag == "x") Sender.OnParsing = [&Calls](TVornel&, int, int) { ++Calls; };
  };
  Run({"abcd<x>efg"});
  // Two calls before it unassigned itself, then one for each of "efg".
  EXPECT_EQ(Calls, 5);
}

// Results left from before, including Title, Keyword and Description, are cleared even with no
// line to scan, and no event fires, not even progress.
TEST_F(VornelRecorder, ParseWithNoLinesEmptiesTheResultsAndFiresNothing) {
  RecordParsing();
  TParsed& P = V.Parsed();
  // Each list is seeded with an entry, so any list that Parse fails to empty shows up in the
  // checks below.
  for (const TResultList& List : ResultLists) List.In(P).Add("old");
  P.Title = P.Keyword = P.Description = "old";
  EXPECT_EQ(Run({}), Strings{});
  for (const TResultList& List : ResultLists) EXPECT_EQ(List.In(P).Count(), 0);
  EXPECT_EQ(P.Title, "");
  EXPECT_EQ(P.Keyword, "");
  EXPECT_EQ(P.Description, "");
}

// The second Run on the same component must neither add to nor lose entries of the first; the
// checks also show the classification: a relative .htm goes to HTML.Local, an http .gif to
// Image.Remote, while img and frame sources go to their own lists.
TEST_F(VornelRecorder, TwoParsesOfTheSameLinesGiveTheSameResults) {
  const Strings Lines = {"<title>T</title><a href=\"a.htm\"><a href=\"http://b/c.gif\">",
                         "<img src=i.png><frame src=f.htm>",
                         "<META NAME=\"KEYWORD\" CONTENT=\"k\">"};
  const Strings First = Run(Lines);
  const Strings Links = Entries(V.Parsed().Hyperlinks);
  EXPECT_EQ(Links, (Strings{"a.htm", "http://b/c.gif"}));
  EXPECT_EQ(Run(Lines), First);
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Links);
  EXPECT_EQ(Entries(V.Parsed().HTML.Local), Strings{"a.htm"});
  EXPECT_EQ(Entries(V.Parsed().Image.Remote), Strings{"http://b/c.gif"});
  EXPECT_EQ(Entries(V.Parsed().Images), Strings{"i.png"});
  EXPECT_EQ(Entries(V.Parsed().FramePages), Strings{"f.htm"});
  EXPECT_EQ(V.Parsed().Title, "T");
  EXPECT_EQ(V.Parsed().Keyword, "k");
}

// The next Parse starts from empty lists, so both the caller's edit of entry 0 and its added entry
// are gone.
TEST_F(VornelRecorder, ResultsChangedByTheCallerAreGoneAfterTheNextParse) {
  Run({"<a href=\"x.htm\">"});
  V.Parsed().Hyperlinks[0] = "";
  V.Parsed().Hyperlinks.Add("extra");
  Run({"<a href=\"y.htm\">"});
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"y.htm"});
}

// SetHTML takes a copy: later edits to the list passed in do not reach the component, and the line
// it held before ("stale") is replaced, not kept.
TEST(VornelComponent, SetHtmlCopiesTheLines) {
  TVornel V;
  V.HTML().Add("stale");
  StringList Lines = ListOf({"<a href=x>", "y"});
  V.SetHTML(Lines);
  Lines[0] = "changed";
  Lines.Add("more");
  EXPECT_EQ(Entries(V.HTML()), (Strings{"<a href=x>", "y"}));
  V.Parse();
  // An href with no extension still counts as a hyperlink.
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"x"});
}

// With no handler assigned, Parse overwrites the previous results in place; what it gives must
// be what a fresh component gives, whatever the results held before.
TEST(VornelComponent, ParsesWithoutHandlersGiveWhatAFreshComponentGives) {
  // A document filling many lists at once, a single link, nothing, a repeated link and text
  // without tags, so the pairs below cover lists that shrink, grow and empty.
  const std::vector<Strings> Documents = {
      {"<title>One</title><a href=\"http://a.b/c.htm\"><img src=x.gif><a href=mailto:m@n.o>",
       "<frame src=f.htm><a href=ftp://f/g.php><a href=y.asp><a href=z.pl><a href=w.cab>",
       "<a href=v.js><a href=u.mpg><a href='http://q/r.png'><a href=https://s/t.java>",
       "<META NAME=\"KEYWORD\" CONTENT=\"k\"><META NAME=\"DESCRIPTION\" CONTENT=\"d\">"},
      {"<a href=only.htm>"},
      {},
      {"<a href=\"http://a.b/c.htm\"><a href=\"http://a.b/c.htm\"><a href=\"http://a.b/c.htm\">"},
      {"no tags at all"},
  };
  TVornel Reused;
  for (size_t First = 0; First < Documents.size(); ++First) {
    for (size_t Second = 0; Second < Documents.size(); ++Second) {
      SCOPED_TRACE(std::to_string(First) + " then " + std::to_string(Second));
      Reused.SetHTML(ListOf(Documents[First]));
      Reused.Parse();
      // The caller's own entries must vanish too, on the reused component.
      Reused.Parsed().Hyperlinks.Add("added by the caller");
      Reused.Parsed().PHP.Remote.Add("added by the caller");
      Reused.SetHTML(ListOf(Documents[Second]));
      Reused.Parse();
      TVornel Fresh;
      Fresh.SetHTML(ListOf(Documents[Second]));
      Fresh.Parse();
      EXPECT_EQ(AllResults(Reused.Parsed()), AllResults(Fresh.Parsed()));
    }
  }
}

// HTML() and Parsed() hand out the same held objects on every call, so an edit through them, such
// as SetText here, is what Parse reads.
TEST(VornelComponent, TheLinesAndResultsAreTheHeldObjects) {
  TVornel V;
  V.HTML().SetText("<a href=\"p.htm\">\r\n");
  EXPECT_EQ(&V.HTML(), &V.HTML());
  EXPECT_EQ(&V.Parsed(), &V.Parsed());
  V.Parse();
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"p.htm"});
  EXPECT_EQ(Entries(V.HTML()), Strings{"<a href=\"p.htm\">"});  // the scan leaves the lines
}

// Unlike TheTitleCarriesOverToTheNextParse, this document ends in text inside the title; that text
// ends the title instead of leaving it open.
TEST_F(VornelRecorder, TextAtTheEndOfATitleClearsInTitleAndGoesToOnFoundText) {
  EXPECT_EQ(Run({"<title>Unfinished"}), (Strings{"tag:title", "text:Unfinished"}));
  EXPECT_FALSE(V.InTitle);
  EXPECT_EQ(V.Parsed().Title, "");
}

TEST_F(VornelRecorder, TheTitleCarriesOverToTheNextParse) {
  // This document ends with a tag inside the title, so the title stays open, holding its text so
  // far, tag included.
  EXPECT_EQ(Run({"<title>Abc<br>"}), Strings{"tag:title"});
  EXPECT_TRUE(V.InTitle);
  EXPECT_EQ(V.TitleText, "Abc<br>");
  EXPECT_EQ(V.TitleEndTag, "/TITLE");
  // The next document's tags go into the title: no events, no links, until "/TITLE".
  EXPECT_EQ(Run({"<a href=\"x.htm\"><p>Next</TITLE><a href=\"y.htm\">z"}),
            (Strings{"tag:/TITLE", "tag:a href=\"y.htm\"", "text:z"}));
  // Title is "Next", the last run before the end tag, not the "Abc<br>" carried over; x.htm, met
  // inside the title, gives no link.
  EXPECT_EQ(V.Parsed().Title, "Next");
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"y.htm"});
  EXPECT_FALSE(V.InTitle);
  EXPECT_EQ(V.TitleText, "");
  EXPECT_EQ(V.TitleEndTag, "");
}

// The title is the last text run together with any tags that follow it up to the end tag: " end"
// in the first document, "bold</b>" in the second.
TEST_F(VornelRecorder, TheTitleIsTheLastTextRunOfTheTitle) {
  EXPECT_EQ(Run({"<title>A <b>bold</b> end</title>after"}),
            (Strings{"tag:title", "tag:/title", "text:after"}));
  EXPECT_EQ(V.Parsed().Title, " end");
  EXPECT_EQ(Run({"<title>A <b>bold</b></title>"}), (Strings{"tag:title", "tag:/title"}));
  EXPECT_EQ(V.Parsed().Title, "bold</b>");
}

// Mend (crash): a handler that shrinks the lines during a scan must not make the scan read past
// the list; a line that no longer exists ends the scan.
TEST_F(VornelRecorder, AHandlerThatEmptiesTheLinesEndsTheScan) {
  V.OnFoundTag = [this](TVornel& Sender, const std::string& Tag) {
    Events.push_back("tag:" + Tag);
    Sender.HTML().Clear();
  };
  // The line being scanned is finished as it was; then the scan ends like a document's end.
  EXPECT_EQ(Run({"<a>x<b>y", "<c>", "<d>"}), (Strings{"tag:a", "text:x", "tag:b", "text:y"}));
}

TEST_F(VornelRecorder, AProgressHandlerThatDeletesLinesEndsTheScanWhereTheyEnd) {
  V.OnParsing = [](TVornel& Sender, int, int) {
    // The Count check keeps Delete in range once the list is empty, since an index outside the
    // list throws.
    if (Sender.HTML().Count() > 0) Sender.HTML().Delete(Sender.HTML().Count() - 1);
  };
  // Line 1 "<i>a": four characters delete lines 4, 3, 2 and 1; then line 2 no longer exists.
  EXPECT_EQ(Run({"<i>a", "<j>", "<k>", "<l>"}), (Strings{"tag:i", "text:a"}));
}

// The line in the scan keeps its first content although the handler empties it, but the next line
// is read as it stands when the scan reaches it, so "<changed>" replaces "<c>".
TEST_F(VornelRecorder, AHandlerThatChangesTheCurrentLineDoesNotChangeItsScan) {
  V.OnFoundTag = [this](TVornel& Sender, const std::string& Tag) {
    Events.push_back("tag:" + Tag);
    Sender.HTML()[0] = "";
    if (Sender.HTML().Count() > 1) Sender.HTML()[1] = "<changed>";
  };
  EXPECT_EQ(Run({"<a>text that goes on<b>", "<c>"}),
            (Strings{"tag:a", "text:text that goes on", "tag:b", "tag:changed"}));
}

TEST_F(VornelRecorder, TextHandlersThatShrinkTheListAtEveryEvent) {
  V.OnFoundText = [this](TVornel& Sender, const std::string& Text) {
    Events.push_back("text:" + Text);
    if (Sender.HTML().Count() > 0) Sender.HTML().Delete(0);
  };
  // Deleting the first line while it is scanned moves "<b>y" to index 0: the scan goes on with
  // index 1, now "<c>z"; "z" ends at the "<" of index 2, "<d>w", which deletes another line;
  // index 3 no longer exists, so the scan ends and reports "w".
  EXPECT_EQ(Run({"x<a>", "<b>y", "<c>z", "<d>w"}),
            (Strings{"text:x", "tag:a", "tag:c", "text:z", "tag:d", "text:w"}));
  // One line went per text event, for "x", "z" and "w", leaving "<d>w".
  EXPECT_EQ(Entries(V.HTML()), Strings{"<d>w"});
}

TEST_F(VornelRecorder, AHandlerMayParseAgain) {
  int Depth = 0;
  V.OnFoundTag = [this, &Depth](TVornel& Sender, const std::string& Tag) {
    Events.push_back("tag:" + Tag);
    if (Depth++ == 0) {
      Sender.SetHTML(ListOf({"<inner>"}));
      Sender.Parse();
    }
  };
  EXPECT_EQ(Run({"<a href=x.htm>t<b>", "<c>"}),
            (Strings{"tag:a href=x.htm", "tag:inner", "text:t", "tag:b"}));
  // The outer scan went on adding to the results that the inner Parse had reset.
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"x.htm"});
}

// The handler copies its argument before the nested Parse and compares after it: the inner link
// and comment are reported inside the outer call, and the outer link must still read as before.
TEST_F(VornelRecorder, AnArgumentStaysAsItWasWhileItsHandlerParsesAgain) {
  int Depth = 0;
  V.OnFoundHyperlink = [this, &Depth](TVornel& Sender, const std::string& Link) {
    const std::string Before = Link;
    if (Depth++ == 0) {
      Sender.SetHTML(ListOf({"<a href=\"https://inner/x.htm\"><!-- inner comment -->"}));
      Sender.Parse();
    }
    Events.push_back("link:" + Link + (Link == Before ? "" : " CHANGED"));
  };
  EXPECT_EQ(
      Run({"<a href=\"https://outer/y.htm\">"}),
      (Strings{"tag:a href=\"https://outer/y.htm\"", "tag:a href=\"https://inner/x.htm\"",
               "link:https://inner/x.htm", "comment:inner comment", "link:https://outer/y.htm"}));
}

TEST_F(VornelRecorder, LongTextRunsWithinALine) {
  size_t Progress = 0;
  V.OnParsing = [&Progress](TVornel&, int, int) { ++Progress; };
  const std::string Long(100000, 'x');
  const Strings Lines = {"a<i>" + Long + "<b>" + Long + "<u>", Long + "<p>end", "<q>" + Long};
  EXPECT_EQ(Run(Lines),
            (Strings{"text:a", "tag:i", "text:" + Long, "tag:b", "text:" + Long, "tag:u",
                     "text:" + Long, "tag:p", "text:end", "tag:q", "text:" + Long}));
  size_t Characters = 0;
  for (const std::string& Line : Lines) Characters += Line.size();
  EXPECT_EQ(Progress, Characters);
}

// Shapes that must stay linear; here only checked for their results (bench/ measures speed).
TEST(VornelScanner, PathologicalShapes) {
  TVornel V;
  int Tags = 0;
  std::string LastTag;
  V.OnFoundTag = [&](TVornel&, const std::string& Tag) {
    ++Tags;
    LastTag = Tag;
  };
  // A million < and no >: the tag never closes, so nothing fires.
  V.SetHTML(ListOf({std::string(1 << 20, '<')}));
  V.Parse();
  EXPECT_EQ(Tags, 0);
  // One > closes a tag whose text is empty, since only what follows the last < counts.
  V.SetHTML(ListOf({std::string(1 << 20, '<') + ">"}));
  V.Parse();
  EXPECT_EQ(Tags, 1);
  EXPECT_EQ(LastTag, "");
  // A tag over two lines: the 2^20 "x" joined with "y" gives 2^20 + 1 characters.
  V.SetHTML(ListOf({"<" + std::string(1 << 20, 'x'), "y>"}));
  V.Parse();
  EXPECT_EQ(Tags, 2);
  EXPECT_EQ(LastTag.size(), (1u << 20) + 1);
  StringList Many;
  // Even lines hold one remote .htm link and odd lines are empty, so 50000 links, each also in
  // HTML.Remote.
  for (int I = 0; I < 100000; ++I) Many.Add(I % 2 ? "" : "<a href=\"http://e.com/p.htm\">");
  V.SetHTML(Many);
  V.Parse();
  EXPECT_EQ(V.Parsed().Hyperlinks.Count(), 50000);
  EXPECT_EQ(V.Parsed().HTML.Remote.Count(), 50000);
}

}  // namespace
