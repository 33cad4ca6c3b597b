// The boxes of links given as the parser writes them, found among the links a page drew.
#include <gtest/gtest.h>

#include <QRect>
#include <string>
#include <vector>

#include "search/PageEvidence.h"
#include "tests/support/CoreTestSupport.h"

namespace {

struct BoxesCase : coretest::TNamedCase {
  std::vector<std::string> Written;  // as the outer HTML serialises the hrefs
  std::vector<int> Boxes;            // the drawn links found, by their place on the page
};

class BoxesOfTest : public ::testing::TestWithParam<BoxesCase> {};

// The page's links, as the document holds their hrefs, each drawn once; the third link twice.
const TPageEvidence Drawn{{},
                          {},
                          {{"/search?q=a&start=10", QRect(0, 0, 10, 10)},
                           {"http://site.test/\"quoted\"", QRect(0, 20, 10, 10)},
                           {"http://site.test/a", QRect(0, 40, 10, 10)},
                           {"http://site.test/a\xC2\xA0"
                            "b<c>",
                            QRect(0, 60, 10, 10)},
                           {"http://site.test/a", QRect(0, 80, 10, 10)},
                           {"/search?q=a&amp;start=10", QRect(0, 100, 10, 10)}}};

TEST_P(BoxesOfTest, FindsEachDrawnLinkWrittenSoInPageOrder) {
  std::vector<QRect> Expected;
  for (const int Place : GetParam().Boxes)
    Expected.push_back(Drawn.Links[static_cast<size_t>(Place)].Box);
  EXPECT_EQ(BoxesOf(Drawn, GetParam().Written), Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Hrefs, BoxesOfTest,
    ::testing::Values(BoxesCase{"Ampersand", {"/search?q=a&amp;start=10"}, {0}},
                      // An href that holds "&amp;" itself is written "&amp;amp;".
                      BoxesCase{"AmpersandWrittenInTheHref", {"/search?q=a&amp;amp;start=10"}, {5}},
                      BoxesCase{"Quote", {"http://site.test/&quot;quoted&quot;"}, {1}},
                      BoxesCase{
                          "NoBreakSpaceAndAngles", {"http://site.test/a&nbsp;b&lt;c&gt;"}, {3}},
                      // A browser that writes the angle brackets as they are.
                      BoxesCase{"AnglesAsTheyAre", {"http://site.test/a&nbsp;b<c>"}, {3}},
                      BoxesCase{"EveryBoxOfALinkInPageOrder",
                                {"http://site.test/a", "/search?q=a&amp;start=10"},
                                {0, 2, 4}},
                      BoxesCase{"NotDrawn", {"http://site.test/b"}, {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
