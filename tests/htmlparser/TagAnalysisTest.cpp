// The tag analysis and link classification.

#include <map>
#include <string>
#include <vector>

#include "VornelRecorder.h"

namespace {

using coretest::NonEmptyLists;

// One case of the link table: the tag text given to HandleTag, the expected lists that end up with
// entries, keyed by list name, and any events expected after the tag's own event.
struct LinkCase {
  const char* Tag;
  // Only lists with entries are compared, so a list left out here must stay empty.
  std::map<std::string, Strings> Lists;
  Strings Events = {};  // besides the "tag:" event of the tag itself
};

// Each case analyses one A tag on the shared recorder and checks both the events in order and
// every filled list.
TEST_F(VornelRecorder, LinkClassification) {
  const std::vector<LinkCase> Cases = {
      // The four-way scheme test and the local/remote split.
      {"a href=\"page.htm\"",
       {{"HTML.Local", {"page.htm"}}, {"Locallinks", {"page.htm"}}, {"Hyperlinks", {"page.htm"}}}},
      {"A HREF=\"http://example.com/Dir/Page.html\"",
       {{"HTML.Remote", {"http://example.com/Dir/Page.html"}},
        {"HTTPlinks", {"http://example.com/Dir/Page.html"}},
        {"Hyperlinks", {"http://example.com/Dir/Page.html"}}}},
      {"a href=\"https://example.com/page.html\"",
       {{"HTML.Local", {"https://example.com/page.html"}},
        {"Hyperlinks", {"https://example.com/page.html"}}},
       {"link:https://example.com/page.html"}},
      {"a href=\"HtTp://x.com/\"",
       {{"HTTPlinks", {"HtTp://x.com/"}}, {"Hyperlinks", {"HtTp://x.com/"}}}},
      {"a href=\"ftp://files.example.com/pub/setup.cab\"",
       {{"ActiveX.Local", {"ftp://files.example.com/pub/setup.cab"}},
        {"FTPlinks", {"ftp://files.example.com/pub/setup.cab"}},
        {"Hyperlinks", {"ftp://files.example.com/pub/setup.cab"}}}},
      {"a href=\"ftp://x.com/http://y.htm\"",  // FTP comes before HTTP; remote by "HTTP://"
       {{"HTML.Remote", {"ftp://x.com/http://y.htm"}},
        {"FTPlinks", {"ftp://x.com/http://y.htm"}},
        {"Hyperlinks", {"ftp://x.com/http://y.htm"}}}},
      {"a href=\"news://server/group\"",
       {{"Hyperlinks", {"news://server/group"}}},
       {"link:news://server/group"}},
      {"a href=\"mailto:joe@example.com\"",
       {{"EMails", {"joe@example.com"}}, {"Hyperlinks", {"mailto:joe@example.com"}}}},
      {"a href=\"MailTo:Joe@Example.COM\"",
       {{"EMails", {"Joe@Example.COM"}}, {"Hyperlinks", {"MailTo:Joe@Example.COM"}}}},
      {"a href=\"mailto:info@page.htm\"",  // the part after "MAILTO:" ends in an extension
       {{"HTML.Local", {"mailto:info@page.htm"}},
        {"EMails", {"info@page.htm"}},
        {"Hyperlinks", {"mailto:info@page.htm"}}}},
      {"a href=\"x/mailto:y\"",  // "contains", not "begins with"; the first seven go
       {{"EMails", {"o:y"}}, {"Hyperlinks", {"x/mailto:y"}}}},
      {"a href=\"mailto:a@b.c http://d.e\"",  // MAILTO comes first
       {{"EMails", {"a@b.c http://d.e"}}, {"Hyperlinks", {"mailto:a@b.c http://d.e"}}}},
      // Addresses as written.
      {"a name=\"top\"", {{"Locallinks", {""}}, {"Hyperlinks", {""}}}},
      {"a", {{"Locallinks", {""}}, {"Hyperlinks", {""}}}},
      {"a href=http://x.com/pic.gif target=_blank",
       {{"HTTPlinks", {"http://x.com/pic.gif "}}, {"Hyperlinks", {"http://x.com/pic.gif "}}}},
      {"a href=http://x.com/pic.gif",
       {{"Image.Remote", {"http://x.com/pic.gif"}},
        {"HTTPlinks", {"http://x.com/pic.gif"}},
        {"Hyperlinks", {"http://x.com/pic.gif"}}}},
      {"a href =\"x.htm\"", {{"Locallinks", {"href "}}, {"Hyperlinks", {"href "}}}},
      {"a href='single.htm'",
       {{"HTML.Local", {"single.htm"}},
        {"Locallinks", {"single.htm"}},
        {"Hyperlinks", {"single.htm"}}}},
      {"a href='two words.htm'", {{"Locallinks", {"two "}}, {"Hyperlinks", {"two "}}}},
      {"a href=\"two words.htm\" class=\"c\"",
       {{"HTML.Local", {"two words.htm"}},
        {"Locallinks", {"two words.htm"}},
        {"Hyperlinks", {"two words.htm"}}}},
      {"a data-href=abc href=\"x.htm\"", {{"Locallinks", {"abc "}}, {"Hyperlinks", {"abc "}}}},
      {"a href=\"a.htm?x=1&amp;y=2\"",
       {{"HTML.Local", {"a.htm?x=1&amp;y=2"}},
        {"Locallinks", {"a.htm?x=1&amp;y=2"}},
        {"Hyperlinks", {"a.htm?x=1&amp;y=2"}}}},
      {"a href=\"x>y.htm\"",  // only a tag given directly can hold ">"; the walk ends there
       {{"Locallinks", {"x>"}}, {"Hyperlinks", {"x>"}}}},
      {"a href=\"last.htm\"",
       {{"HTML.Local", {"last.htm"}}, {"Locallinks", {"last.htm"}}, {"Hyperlinks", {"last.htm"}}}},
      {"a HREF=\"\" x", {{"Locallinks", {""}}, {"Hyperlinks", {""}}}},
      {"a href=\"q\"r\" s", {{"Locallinks", {"q"}}, {"Hyperlinks", {"q"}}}},
      {"a href=\"unclosed.htm",
       {{"HTML.Local", {"unclosed.htm"}},
        {"Locallinks", {"unclosed.htm"}},
        {"Hyperlinks", {"unclosed.htm"}}}},
      // File names and extensions.
      {"a href=\"/index.php?id=3\"",
       {{"PHP.Local", {"/index.php?id=3"}},
        {"Locallinks", {"/index.php?id=3"}},
        {"Hyperlinks", {"/index.php?id=3"}}}},
      {"a href=\"/page.php?next=/home\"",
       {{"Locallinks", {"/page.php?next=/home"}}, {"Hyperlinks", {"/page.php?next=/home"}}}},
      {"a href=\"http://x.com/dir/\"",
       {{"HTTPlinks", {"http://x.com/dir/"}}, {"Hyperlinks", {"http://x.com/dir/"}}}},
      {"a href=\"http://x.com\"",  // the host is the file name: ".COM" is no extension
       {{"HTTPlinks", {"http://x.com"}}, {"Hyperlinks", {"http://x.com"}}}},
      {"a href=\"http://www.x.htm\"",  // ... but the host can look like one
       {{"HTML.Remote", {"http://www.x.htm"}},
        {"HTTPlinks", {"http://www.x.htm"}},
        {"Hyperlinks", {"http://www.x.htm"}}}},
      {"a href=\"dir\\file.gif\"",
       {{"Image.Local", {"dir\\file.gif"}},
        {"Locallinks", {"dir\\file.gif"}},
        {"Hyperlinks", {"dir\\file.gif"}}}},
      {"a href=\"file.gif\\x\"",
       {{"Locallinks", {"file.gif\\x"}}, {"Hyperlinks", {"file.gif\\x"}}}},
      {"a href=\"page.htm:80\"",
       {{"Locallinks", {"page.htm:80"}}, {"Hyperlinks", {"page.htm:80"}}}},
      {"a href=\"c.html#top\"",
       {{"HTML.Local", {"c.html#top"}},
        {"Locallinks", {"c.html#top"}},
        {"Hyperlinks", {"c.html#top"}}}},
      {"a href=\"x.tar.gz\"", {{"Locallinks", {"x.tar.gz"}}, {"Hyperlinks", {"x.tar.gz"}}}},
  };
  // The cases share one parser, so every result is reset before each case.
  for (const LinkCase& Case : Cases) {
    // Each failure is labelled with the tag text, which tells the table rows apart.
    SCOPED_TRACE(Case.Tag);
    // Without this reset, the lists from earlier cases would pile up and the comparison on the
    // last line would fail.
    V.Parse();  // empties the results
    // The tag's own event always comes first, and any case-specific events such as "link:" follow
    // it.
    Strings Expected = {std::string("tag:") + Case.Tag};
    Expected.insert(Expected.end(), Case.Events.begin(), Case.Events.end());
    // Tag() clears Events and then calls HandleTag, so only this tag's events are compared.
    EXPECT_EQ(Tag(Case.Tag), Expected);
    // NonEmptyLists drops the empty lists, which keeps each expectation down to the lists the tag
    // filled.
    EXPECT_EQ(NonEmptyLists(V.Parsed()), Case.Lists);
  }
}

// Every group of the extension table, local and remote.
TEST(VornelLinks, ExtensionGroups) {
  // Each pair maps an extension to its group, and an empty group means that no group list gets the
  // address. For example, ".tif" and ".asp" have groups but ".tiff" and ".aspx" have none. A
  // trailing space (".gif ") also gives no group, and ".HTM", ".Png" and ".PHTML" show that case
  // is ignored.
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {".htm", "HTML"},    {".html", "HTML"}, {".shtml", "HTML"}, {".xhtml", "HTML"},
      {".HTM", "HTML"},    {".htmx", "HTML"}, {".jpg", "Image"},  {".jpeg", "Image"},
      {".gif", "Image"},   {".tif", "Image"}, {".pcx", "Image"},  {".png", "Image"},
      {".psd", "Image"},   {".bmp", "Image"}, {".Png", "Image"},  {".avi", "Media"},
      {".mp3", "Media"},   {".au", "Media"},  {".mov", "Media"},  {".mpg", "Media"},
      {".mpeg", "Media"},  {".js", "Java"},   {".class", "Java"}, {".java", "Java"},
      {".asp", "ASP"},     {".pl", "PERL"},   {".cgi", "PERL"},   {".php", "PHP"},
      {".php3", "PHP"},    {".phtml", "PHP"}, {".PHTML", "PHP"},  {".phps", "PHP"},
      {".cab", "ActiveX"}, {".aspx", ""},     {".jsp", ""},       {".tiff", ""},
      {".mp4", ""},        {".txt", ""},      {".", ""},          {".gif ", ""},
      {".pl5", ""},        {".cgi-bin", ""},
  };
  // Every extension is tried once after a relative path and once after an http address, which
  // covers both the Local and the Remote list of its group.
  for (const auto& [Extension, Group] : Cases) {
    // The loop variable is a std::string built from each string literal, so that Prefix +
    // Extension below joins two std::string values.
    for (const std::string Prefix : {"dir/file", "http://host.com/file"}) {
      const std::string Address = Prefix + Extension;
      SCOPED_TRACE(Address);
      // A fresh parser for each address means every list starts empty.
      TVornel V;
      V.HandleTag("a href=\"" + Address + "\"");
      std::map<std::string, Strings> Lists = NonEmptyLists(V.Parsed());
      // The general, local and HTTP lists vary with the prefix, not the extension, so they are
      // removed and only the group list is compared.
      Lists.erase("Hyperlinks");
      Lists.erase("Locallinks");
      Lists.erase("HTTPlinks");
      std::map<std::string, Strings> Expected;
      if (!Group.empty())
        Expected[Group + (Prefix.rfind("http", 0) == 0 ? ".Remote" : ".Local")] = {Address};
      EXPECT_EQ(Lists, Expected);
    }
  }
}

// This test checks the order of work: the handler sees the address already filed in its group list
// but not yet in Hyperlinks.
TEST_F(VornelRecorder, OnFoundHyperlinkComesBeforeTheAddressIsAddedToHyperlinks) {
  // This handler replaces the recorder's link handler and reads both counts from the Sender at the
  // moment of the call.
  V.OnFoundHyperlink = [this](TVornel& Sender, const std::string& Link) {
    Events.push_back("link:" + Link + " after " +
                     std::to_string(Sender.Parsed().HTML.Local.Count()) + " before " +
                     std::to_string(Sender.Parsed().Hyperlinks.Count()));
  };
  // An https address is classed as local, so HTML.Local holds 1 entry while Hyperlinks still holds
  // 0.
  EXPECT_EQ(Tag("a href=\"https://x/y.htm\""),
            (Strings{"tag:a href=\"https://x/y.htm\"", "link:https://x/y.htm after 1 before 0"}));
}

// Unlike LinkCase, Events here is the full expected sequence, because comments and tags containing
// "!--" raise no tag event.
struct TagCase {
  const char* Tag;
  std::map<std::string, Strings> Lists;
  Strings Events;
};

// These cases cover tags other than A, names that are not split on a space, and the handling of
// comments.
TEST_F(VornelRecorder, OtherTags) {
  // The comment text is the tag minus its first four and last three characters. "!-- note --"
  // gives "note", and "!-- note--" loses the "e" and gives "not". With too few characters, as in
  // "!-- abc" or "!-- ", the result is empty. An A tag containing "!--" still fills its link
  // lists, but it raises no event.
  const std::vector<TagCase> Cases = {
      {"IMG SRC=\"p.gif\"", {{"Images", {"p.gif"}}}, {"tag:IMG SRC=\"p.gif\""}},
      {"img alt=\"x\" src='pics/a b.png'",
       {{"Images", {"pics/a "}}},
       {"tag:img alt=\"x\" src='pics/a b.png'"}},
      {"img", {{"Images", {""}}}, {"tag:img"}},
      {"frame src=\"f.htm\" name=main",
       {{"FramePages", {"f.htm"}}},
       {"tag:frame src=\"f.htm\" name=main"}},
      {"FRAME SRC=f.htm", {{"FramePages", {"f.htm"}}}, {"tag:FRAME SRC=f.htm"}},
      {"iframe src=\"f.htm\"", {}, {"tag:iframe src=\"f.htm\""}},
      {"frameset rows=\"*\"", {}, {"tag:frameset rows=\"*\""}},
      {"", {}, {"tag:"}},
      {" a href=x.htm", {}, {"tag: a href=x.htm"}},  // a leading space: an empty name
      {"a\thref=x.htm", {}, {"tag:a\thref=x.htm"}},  // only a space ends the name
      {"abbr title=x", {}, {"tag:abbr title=x"}},
      {"/a", {}, {"tag:/a"}},
      {"IMG\nsrc=x", {}, {"tag:IMG\nsrc=x"}},
      // Comments: the name is "!--" only with a space after it.
      {"!-- note --", {}, {"comment:note"}},
      {"!-- note--", {}, {"comment:not"}},
      {"!--note--", {}, {}},
      {"!-- ab -", {}, {"comment:a"}},
      {"!-- abc", {}, {"comment:"}},
      {"!-- ", {}, {"comment:"}},
      {"!-- <b> --", {}, {"comment:<b>"}},
      {"p class=\"!--\"", {}, {}},  // no tag event for a tag containing "!--"
      {"a href=\"x!--.htm\"",
       {{"HTML.Local", {"x!--.htm"}}, {"Locallinks", {"x!--.htm"}}, {"Hyperlinks", {"x!--.htm"}}},
       {}},
  };
  // The shared parser is reset before each case, as in LinkClassification.
  for (const TagCase& Case : Cases) {
    SCOPED_TRACE(Case.Tag);
    V.Parse();
    EXPECT_EQ(Tag(Case.Tag), Case.Events);
    EXPECT_EQ(NonEmptyLists(V.Parsed()), Case.Lists);
  }
}

// One META case: the tag text, followed by the expected Keyword and Description. Both of these
// start as "old", so "old" means that the tag left the field alone.
struct MetaCase {
  const char* Tag;
  const char* Keyword;
  const char* Description;
};

// Each case runs on a fresh parser, so no case can see another case's Keyword or Description.
TEST(VornelMeta, KeywordAndDescription) {
  // The NAME value is matched against KEYWORD or DESCRIPTION without regard to case. "KEYWORDS"
  // and "author" match neither. For DESCRIPTION, CONTENT wins over VALUE whatever their order, and
  // without either one the field is emptied.
  const std::vector<MetaCase> Cases = {
      {"META NAME=\"KEYWORD\" CONTENT=\"rank, search\"", "rank, search", "old"},
      {"meta name=\"keyword\" content=\"rank, search\"", "",
       "old"},  // "CONTENT" is case-significant
      {"meta name=\"Keyword\" CONTENT=\"k\"", "k", "old"},
      {"META NAME=\"KEYWORDS\" CONTENT=\"k\"", "old", "old"},
      {"META NAME=\"DESCRIPTION\" CONTENT=\"d\"", "old", "d"},
      {"meta name=\"description\" VALUE=\"v\"", "old", "v"},
      {"META NAME=\"DESCRIPTION\" VALUE=\"v\" CONTENT=\"c\"", "old", "c"},
      {"META CONTENT=\"c\" VALUE=\"v\" NAME=\"DESCRIPTION\"", "old", "c"},
      {"META NAME=\"DESCRIPTION\"", "old", ""},
      {"META NAME=\"DESCRIPTION\" CONTENT=two words", "old", "two "},
      {"META NAME=DESCRIPTION CONTENT=d", "old", "old"},  // the name keeps its space
      // The first "content" anywhere is taken, ignoring case, once "CONTENT" is written.
      {"META NAME=\"DESCRIPTION\" data-content=\"x\" CONTENT=\"c\"", "old", "x"},
      {"META NAME=\"author\" CONTENT=\"c\"", "old", "old"},
      {"META HTTP-EQUIV=\"refresh\" CONTENT=\"0\"", "old", "old"},
      {"META", "old", "old"},
  };
  for (const MetaCase& Case : Cases) {
    SCOPED_TRACE(Case.Tag);
    TVornel V;
    // The presets let an unchanged field be told apart from one that was set to an empty string.
    V.Parsed().Keyword = "old";
    V.Parsed().Description = "old";
    V.HandleTag(Case.Tag);
    EXPECT_EQ(V.Parsed().Keyword, Case.Keyword);
    EXPECT_EQ(V.Parsed().Description, Case.Description);
  }
}

// These steps run in order on one parser, because each step depends on the title state left by the
// step before it.
TEST_F(VornelRecorder, TitleTags) {
  // The preset shows that opening a title keeps any text that is already there.
  V.TitleText = "kept";
  // TITLE is still reported as a tag, and it switches the parser into title mode.
  EXPECT_EQ(Tag("TITLE"), Strings{"tag:TITLE"});
  EXPECT_TRUE(V.InTitle);
  // The end tag that closes the title is stored in this field and checked by later tags.
  EXPECT_EQ(V.TitleEndTag, "/TITLE");
  EXPECT_EQ(V.TitleText, "kept");  // not emptied by TITLE
  // Tags inside the title are appended with their brackets, neither reported nor analysed.
  EXPECT_EQ(Tag("a href=\"x.htm\""), Strings{});
  EXPECT_EQ(Tag("title"), Strings{});
  EXPECT_EQ(Tag("!-- c --"), Strings{});
  EXPECT_EQ(V.TitleText, "kept<a href=\"x.htm\"><title><!-- c -->");
  // Because the A tag inside the title was not analysed, its address was never collected.
  EXPECT_EQ(V.Parsed().Hyperlinks.Count(), 0);
  // A text run replaces the collected title text.
  V.HandleText("Page");
  // Inside the title, text is stored, not reported, so no "text:" event follows.
  EXPECT_EQ(V.TitleText, "Page");
  EXPECT_EQ(Events, Strings{});
  // A tag containing "/TITLE" in any case is analysed, whatever its name.
  EXPECT_EQ(Tag("a href=\"/Title.htm\""), Strings{"tag:a href=\"/Title.htm\""});
  // The tag was analysed like any tag outside a title, so its href reached Hyperlinks.
  EXPECT_EQ(Entries(V.Parsed().Hyperlinks), Strings{"/Title.htm"});
  // The tag's name is "a", not "/TITLE", so the title stays open.
  EXPECT_TRUE(V.InTitle);
  // The name "/Title" matches "/TITLE" without regard to case, and the trailing word does not stop
  // the match.
  EXPECT_EQ(Tag("/Title extra"), Strings{"tag:/Title extra"});
  EXPECT_FALSE(V.InTitle);
  // Closing the title empties TitleEndTag and TitleText and moves the collected text into Title.
  EXPECT_EQ(V.TitleEndTag, "");
  EXPECT_EQ(V.TitleText, "");
  EXPECT_EQ(V.Parsed().Title, "Page");
  // Outside a title, text goes to OnFoundText and "/TITLE" copies the (empty) title text.
  Events.clear();
  V.HandleText("plain");
  EXPECT_EQ(Events, Strings{"text:plain"});
  // Outside a title, "/TITLE" still copies TitleText, which is empty by now, into Title.
  EXPECT_EQ(Tag("/TITLE"), Strings{"tag:/TITLE"});
  EXPECT_EQ(V.Parsed().Title, "");
}

// This test sets the title state directly, to show that the search uses the TitleEndTag field, not
// a fixed text.
TEST_F(VornelRecorder, TheTitleEndTagIsTheComponentsField) {
  V.InTitle = true;
  V.TitleEndTag = "/head";
  // The text "/head" does not occur in "b", so the tag is appended as "<b>" and no event is
  // raised.
  EXPECT_EQ(Tag("b"), Strings{});
  // A tag containing TitleEndTag, here "/HEAD" matched regardless of case, is reported and
  // analysed.
  EXPECT_EQ(Tag("/HEAD"), Strings{"tag:/HEAD"});
  EXPECT_TRUE(V.InTitle);  // only a tag named "/TITLE" ends the title
  EXPECT_EQ(V.TitleText, "<b>");
}

// Each tag appended inside a title adds its length plus 2 for the brackets. With 16 tags of
// 1048576 bytes each, that comes to 16 × 1048578 = 16777248 characters.
TEST(VornelTitle, HugeTitlesStayLinear) {
  TVornel V;
  V.HandleTag("title");
  const std::string Big(1 << 20, 'x');
  for (int I = 0; I < 16; ++I) V.HandleTag(Big);
  EXPECT_EQ(V.TitleText.size(), 16u * ((1u << 20) + 2));
  // The end tag is 65537 characters long, and its final "y" never occurs in the tag, so the search
  // finds nothing and the tag is appended.
  V.TitleEndTag = std::string(1 << 16, 'x') + "y";  // a long end tag: a linear search too
  // The 2 MiB tag adds 2097152 + 2 characters to the total checked on the next line.
  V.HandleTag(Big + Big);
  EXPECT_EQ(V.TitleText.size(), 16u * ((1u << 20) + 2) + (2u << 20) + 2);
}

}  // namespace
