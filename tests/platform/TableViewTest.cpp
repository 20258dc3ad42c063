// Table views: rows from a data source, selection, and cell edits committed, dropped or refused.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/TableView.h"

using namespace ZeltoPlatform;

namespace {

// Edits flow through a TableView into an in-memory word list, and the tests check when they
// arrive. One object is both data source and delegate, so the table reads cells from it, asks it
// whether a column may be edited and stores committed text into it. Text typed during an edit
// stays pending in the table; it reaches the rows on a commit, on a change of focus or when
// another edit starts, and is lost on an abort or a reload.
class Words : public TableDataSource, public TableDelegate {
public:
    std::vector<std::vector<std::string>> rows{{"ㄋㄧˇ", "你"}, {"ㄏㄠˇ", "好"}};
    int numberOfRows(const TableView&) override { return static_cast<int>(rows.size()); }
    // The row is used as an index without a check, so the table has to refuse bad rows itself. A
    // column id other than "reading" reads the second entry.
    std::string valueFor(const TableView&, const std::string& column, int row) override {
        return rows[static_cast<std::size_t>(row)][column == "reading" ? 0 : 1];
    }
    void setValue(TableView&, const std::string& value, const std::string& column, int row) override {
        rows[static_cast<std::size_t>(row)][column == "reading" ? 0 : 1] = value;
        ++stores;
    }
    bool shouldEdit(const TableView&, const std::string& column, int) override { return column != "reading"; }
    int stores = 0;
};

class TableViewTest : public testing::Test {
protected:
    void SetUp() override {
        table.addTableColumn({"reading", "Reading", 80});
        table.addTableColumn({"word", "Word", 120});
        table.setDataSource(&words);
        table.setDelegate(&words);
    }
    // Declared before the table and so destroyed after it, because the table is handed this
    // object's address in SetUp.
    Words words;
    TableView table;
};

TEST_F(TableViewTest, ColumnsRowsAndSelection) {
    EXPECT_FALSE(table.addTableColumn({"word", "again", 1}));
    EXPECT_TRUE(table.addTableColumn({"count", "Count", 40}));
    EXPECT_EQ(table.columns().size(), 3u);
    EXPECT_EQ(table.numberOfRows(), 2);
    EXPECT_EQ(table.valueAt("word", 1), "好");
    EXPECT_EQ(table.valueAt("word", 2), "");
    EXPECT_EQ(table.valueAt("none", 0), "");

    int doubles = 0;
    table.setDoubleAction([&](Control&) { ++doubles; });
    EXPECT_TRUE(table.doubleClickRow(1));
    EXPECT_EQ(table.selectedRow(), 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_FALSE(table.selectRow(2));
    // The rows shrink behind the table's back; row 1 is still selected when only row 0 is left,
    // and the reload compares the two.
    words.rows.pop_back();
    table.reloadData();
    EXPECT_EQ(table.selectedRow(), -1) << "a selection past the end is dropped";
    EXPECT_TRUE(table.selectRow(0));
    table.deselectAll();
    EXPECT_EQ(table.selectedRow(), -1);
}

TEST_F(TableViewTest, EditCommittedWhenAnotherControlTakesTheFocus) {
    Button other;
    ASSERT_TRUE(table.editColumn("word", 0));
    EXPECT_EQ(table.editingText(), "你");
    table.setEditingText("妳");
    EXPECT_EQ(words.stores, 0);
    other.takeFocus();
    EXPECT_FALSE(table.isEditing());
    EXPECT_EQ(words.rows[0][1], "妳");
    EXPECT_EQ(words.stores, 1);
}

TEST_F(TableViewTest, EditDroppedWhenAbortedOrReloaded) {
    ASSERT_TRUE(table.editColumn("word", 1));
    table.setEditingText("壞");
    table.abortEditing();
    EXPECT_FALSE(table.commitEditing());
    ASSERT_TRUE(table.editColumn("word", 1));
    table.setEditingText("壞");
    table.reloadData();
    // Moving the focus after the reload shows that no late commit writes the dropped text.
    Button other;
    other.takeFocus();
    EXPECT_EQ(words.rows[1][1], "好");
    EXPECT_EQ(words.stores, 0);
}

TEST_F(TableViewTest, DelegateAndBoundsRefuseEdits) {
    EXPECT_FALSE(table.editColumn("reading", 0)) << "the delegate refuses";
    EXPECT_FALSE(table.editColumn("word", 5));
    EXPECT_FALSE(table.editColumn("none", 0));
    EXPECT_FALSE(table.isEditing());
}

TEST_F(TableViewTest, StartingAnotherEditCommitsTheFirst) {
    ASSERT_TRUE(table.editColumn("word", 0));
    table.setEditingText("妳");
    ASSERT_TRUE(table.editColumn("word", 1));
    EXPECT_EQ(words.rows[0][1], "妳");
    EXPECT_EQ(table.editingText(), "好");
    EXPECT_TRUE(table.commitEditing());
    // The second commit stores "好" over itself, so an unchanged value still counts as a store.
    EXPECT_EQ(words.stores, 2);
}

}  // namespace
