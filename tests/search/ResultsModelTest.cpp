/*
 * Checks TResultsModel, a five-column table model over TResultRow values kept in the order
 * appended. The first column shows a row's caption and is the only editable cell. An edit changes
 * what the views show but not the row kept, and Rows returns each row as it was appended. Clear
 * resets the model and drops rows and edits together.
 */
#include "search/ResultsModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Column headers, expected both from the model's header data and from ResultColumnCaptions.
const QStringList Captions{"Page Listed", "Keyword used", "Position", "Page", "Rank"};

// An organic result, and a link that is none with a caption of bytes that are no UTF-8.
const TResultRow Organic{"/a,b.html", "caf\xc3\xa9 cats", 3, 1, 2, "http://site.test/a,b.html"};
// Fields are caption, keyword, position, page, rank and link; the empty rank shows as an empty
// cell.
const TResultRow NoRank{
    "/caf\xe9.html", "cats", 11, 2, std::nullopt, "http://site.test/caf\xe9.html"};

class ResultsModelTest : public ::testing::Test {
 protected:
  // The text of a cell in Role.
  QString Text(int Row, int Column, int Role = Qt::DisplayRole) const {
    return Model.index(Row, Column).data(Role).toString();
  }
  // The texts of all columns of a row, so that a whole row is compared at once.
  QStringList RowTexts(int Row, int Role = Qt::DisplayRole) const {
    QStringList Texts;
    for (int Column = 0; Column < Model.columnCount(); ++Column) Texts << Text(Row, Column, Role);
    return Texts;
  }

  TResultsModel Model;
  // Checks that every change keeps the model consistent for its views; a fault ends the test.
  QAbstractItemModelTester Tester{&Model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ResultsModelTest, ShowsEachRowInTheListsColumns) {
  EXPECT_EQ(Model.rowCount(), 0);
  EXPECT_EQ(Model.columnCount(), 5);
  Model.Append(Organic);
  Model.Append(NoRank);

  EXPECT_EQ(Model.rowCount(), 2);
  for (const int Role : {Qt::DisplayRole, Qt::EditRole}) {
    EXPECT_EQ(RowTexts(0, Role),
              (QStringList{"/a,b.html", QStringLiteral("caf\u00e9 cats"), "3", "1", "2"}));
    // A byte that is no UTF-8 shows as the replacement character; no rank, no text.
    EXPECT_EQ(RowTexts(1, Role),
              (QStringList{QStringLiteral("/caf\uFFFD.html"), "cats", "11", "2", ""}));
  }
  // Roles other than display and edit give an invalid QVariant, and an index past the last row is
  // invalid.
  EXPECT_FALSE(Model.index(0, 2).data(Qt::ToolTipRole).isValid());
  EXPECT_FALSE(Model.index(0, 0).data(Qt::CheckStateRole).isValid());
  EXPECT_FALSE(Model.index(2, 0).isValid());
  EXPECT_EQ(Model.rowCount(Model.index(0, 0)), 0);  // rows have no children
  EXPECT_EQ(Model.Rows(), (std::vector<TResultRow>{Organic, NoRank}));

  QStringList Header;
  for (int Column = 0; Column < Model.columnCount(); ++Column)
    Header << Model.headerData(Column, Qt::Horizontal).toString();
  EXPECT_EQ(Header, Captions);
  EXPECT_EQ(ResultColumnCaptions(), Captions);
  EXPECT_FALSE(Model.headerData(0, Qt::Vertical).isValid());
}

TEST_F(ResultsModelTest, OnlyTheCaptionIsEditedAndTheRowFoundStaysAsFound) {
  Model.Append(Organic);
  Model.Append(NoRank);
  // Every cell is selectable and enabled, and only the caption column carries ItemIsEditable.
  for (int Column = 0; Column < Model.columnCount(); ++Column) {
    const Qt::ItemFlags Flags = Model.flags(Model.index(1, Column));
    EXPECT_TRUE(Flags.testFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled)) << Column;
    EXPECT_EQ(Flags.testFlag(Qt::ItemIsEditable), Column == 0) << Column;
  }

  // The spy counts dataChanged signals; a good edit must send exactly one, covering only the
  // edited cell.
  QSignalSpy Changed(&Model, &QAbstractItemModel::dataChanged);
  EXPECT_TRUE(Model.setData(Model.index(1, 0), QStringLiteral("/edited.html")));
  ASSERT_EQ(Changed.size(), 1);
  EXPECT_EQ(Changed[0][0].toModelIndex(), Model.index(1, 0));
  EXPECT_EQ(Changed[0][1].toModelIndex(), Model.index(1, 0));
  EXPECT_EQ(RowTexts(1), (QStringList{"/edited.html", "cats", "11", "2", ""}));
  EXPECT_EQ(Text(1, 0, Qt::EditRole), QStringLiteral("/edited.html"));
  EXPECT_EQ(Text(0, 0), QStringLiteral("/a,b.html"));

  // No other cell takes a text.
  for (int Column = 1; Column < Model.columnCount(); ++Column)
    EXPECT_FALSE(Model.setData(Model.index(1, Column), QStringLiteral("9"))) << Column;
  EXPECT_FALSE(Model.setData(Model.index(1, 0), QStringLiteral("/other"), Qt::ToolTipRole));
  // A row past the end is refused, and none of the refused calls sends dataChanged, as the count
  // of one below shows.
  EXPECT_FALSE(Model.setData(Model.index(5, 0), QStringLiteral("/other")));
  EXPECT_EQ(RowTexts(1), (QStringList{"/edited.html", "cats", "11", "2", ""}));
  EXPECT_EQ(Changed.size(), 1);

  // The rows as found, for the history and the exports.
  EXPECT_EQ(Model.Rows(), (std::vector<TResultRow>{Organic, NoRank}));
}

TEST_F(ResultsModelTest, ClearRemovesEveryRowAndItsEditedCaption) {
  Model.Append(Organic);
  Model.setData(Model.index(0, 0), QStringLiteral("/edited.html"));
  QSignalSpy Reset(&Model, &QAbstractItemModel::modelReset);
  // Clear must send modelReset exactly once.
  Model.Clear();
  EXPECT_EQ(Reset.size(), 1);
  EXPECT_EQ(Model.rowCount(), 0);
  EXPECT_TRUE(Model.Rows().empty());
  EXPECT_FALSE(Model.index(0, 0).isValid());

  // The new row 0 shows its own caption, so the edit made to the old row 0 went with Clear.
  Model.Append(NoRank);
  EXPECT_EQ(RowTexts(0), (QStringList{QStringLiteral("/caf\uFFFD.html"), "cats", "11", "2", ""}));
  EXPECT_EQ(Model.Rows(), std::vector<TResultRow>{NoRank});
}

}  // namespace
