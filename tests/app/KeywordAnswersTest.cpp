/*
 * Checks, case by case, how a keyword's answer is classified, whether all of its pages were
 * checked, and the sentence that TKeywordAnswers::Text makes of it for the search engine. Each
 * AnswerCase is one row of a parametrised suite, named by its TNamedCase part.
 */
#include "search/KeywordAnswers.h"

#include <gtest/gtest.h>

#include "app/SearchEngines.h"
#include "tests/support/CoreTestSupport.h"
#include "tests/support/QStringPrinter.h"

namespace {

using State = TPageState;

struct AnswerCase : coretest::TNamedCase {
  // The answer under test, built from the keyword, the depth in pages, the state of each page
  // read, and the rank and page where the keyword was found, if any.
  TKeywordAnswer Answer;
  TKeywordAnswer::TKind Kind;
  // Expected AllPagesChecked: in these cases false when a page is RobotCheck or Unrecognised, or
  // when fewer states are given than the depth has pages.
  bool AllChecked;
  // Expected sentence: a depth of 3 pages gives "not in the first 30 results", and each page past
  // the states given is named "not read".
  QString Text;
};

class KeywordAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Checks all three expectations of one case, so a failure shows whether the kind, the checking or
// the text went wrong.
TEST_P(KeywordAnswerTest, TellsFoundNotInTheDepthOrWhatCouldNotBeChecked) {
  const AnswerCase& Case = GetParam();
  EXPECT_EQ(Case.Answer.Kind(), Case.Kind);
  EXPECT_EQ(Case.Answer.AllPagesChecked(), Case.AllChecked);
  EXPECT_EQ(TKeywordAnswers::Text(Case.Answer, SearchEngine()), Case.Text);
}

// The last argument names each test from its case's Name, so a failure names the case.
INSTANTIATE_TEST_SUITE_P(
    Answers, KeywordAnswerTest,
    ::testing::Values(
        AnswerCase{{"FoundOnTheSecondPage"},
                   {"cats", 2, {State::Results, State::Results}, 14, 2},
                   TKeywordAnswer::TKind::Found,
                   true,
                   "cats: rank 14, page 2"},
        // A rank is the answer even when a later page could not be read.
        AnswerCase{{"FoundBeforeAPageThatWasNotRead"},
                   {"cats", 3, {State::Results}, 3, 1},
                   TKeywordAnswer::TKind::Found,
                   false,
                   "cats: rank 3, page 1"},
        AnswerCase{{"NotInTheDepth"},
                   {"cats", 3, {State::Results, State::Results, State::NoMatch}, {}, 0},
                   TKeywordAnswer::TKind::NotInDepth,
                   true,
                   "cats: not in the first 30 results"},
        AnswerCase{{"NothingMatched"},
                   {"cats", 1, {State::NoMatch}, {}, 0},
                   TKeywordAnswer::TKind::NotInDepth,
                   true,
                   "cats: not in the first 10 results"},
        AnswerCase{{"ARobotCheckAndPagesNotRead"},
                   {"cats", 4, {State::Results, State::RobotCheck}, {}, 0},
                   TKeywordAnswer::TKind::Unchecked,
                   false,
                   "cats: could not be checked (page 2: its check for unusual traffic; page 3: "
                   "not read; page 4: not read)"},
        AnswerCase{{"NoResultRecognised"},
                   {"cats", 2, {State::Unrecognised, State::Results}, {}, 0},
                   TKeywordAnswer::TKind::Unchecked,
                   false,
                   "cats: could not be checked (page 1: no result recognised)"},
        // A keyword's own text is never read as a place for the numbers.
        AnswerCase{{"KeywordWithPlaceMarks"},
                   {"%2 %1", 1, {State::Results}, 7, 1},
                   TKeywordAnswer::TKind::Found,
                   true,
                   "%2 %1: rank 7, page 1"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
