// Records of a scripted run as readable lines and JSON lines.
#include <gtest/gtest.h>

#include "term/TermRecord.h"

using ZeltoTerm::StepRecord;
using ZeltoTerm::WindowRecord;

namespace {

// Marked text of two characters with the caret between them, plus a list of two candidates. The
// text and JSON tests both format this record, so a change here alters both expected strings.
StepRecord composing()
{
    StepRecord r;
    r.step = 3;
    r.token = "Down";
    r.consumed = true;
    r.committed = "你好";
    r.marked = "中文";
    // Counted in characters, not UTF-8 bytes: 1 puts the caret after 中, giving 中|文 in the text
    // line and "selection":[1,0] in JSON.
    r.selectionLocation = 1;
    // Pairs of start and length, written to JSON as [[0,1],[1,1]]. The text line leaves them out.
    r.clauses = {{0, 1}, {1, 1}};
    WindowRecord w;
    w.kind = "candidates-vertical";
    w.x = 100;
    w.y = 560.5;
    w.width = 60;
    w.height = 120;
    w.keys = {"1", "2"};
    w.items = {"中", "鍾"};
    // Counts from 0, so the text line stars the candidate labelled 1.
    w.highlighted = 0;
    w.page = "(1/4)";
    r.windows.push_back(w);
    return r;
}

TEST(TermRecordTest, TextLineShowsCaretInMarkedTextAndTheList)
{
    EXPECT_EQ(ZeltoTerm::formatTextRecord(composing()), "3 Down consumed | 你好[中|文] | *1.中 2.鍾 (1/4)");
}

TEST(TermRecordTest, TextLineOfStartingStateAndNotices)
{
    StepRecord r;
    r.committed = "a\nb";
    // Step 0 has no token, so the line names neither a key nor whether it was consumed. The line
    // feed is written as a backslash and n, which keeps the record on one line.
    EXPECT_EQ(ZeltoTerm::formatTextRecord(r), "0 | a\\nb|");
    r.committed = "ab";
    r.step = 2;
    r.token = "C-]";
    r.field = 2;
    r.beeps = 1;
    WindowRecord notice;
    notice.kind = "notice";
    notice.text = "English";
    r.windows.push_back(notice);
    // The field is named because it is 2; the lines for field 1 do not mention it. Without marked
    // text there are no brackets, just the caret after ab.
    EXPECT_EQ(ZeltoTerm::formatTextRecord(r), "2 C-] not consumed field 2 | ab| | notice: English | beep");
}

TEST(TermRecordTest, JsonLineHoldsEveryField)
{
    // The fixture leaves field, alpha, inserted, beeps and keyboardLayout unset, so this also
    // fixes their defaults: 1, 1, empty, 0 and empty.
    EXPECT_EQ(ZeltoTerm::formatJsonRecord(composing()),
              "{\"step\":3,\"token\":\"Down\",\"consumed\":true,\"field\":1,\"committed\":\"你好\","
              "\"marked\":{\"text\":\"中文\",\"selection\":[1,0],\"clauses\":[[0,1],[1,1]]},\"inserted\":\"\","
              "\"windows\":[{\"kind\":\"candidates-vertical\",\"frame\":[100,560.5,60,120],\"alpha\":1,"
              "\"keys\":[\"1\",\"2\"],\"items\":[\"中\",\"鍾\"],\"highlighted\":0,\"page\":\"(1/4)\"}],"
              "\"beeps\":0,\"keyboardLayout\":\"\"}");
}

TEST(TermRecordTest, TheGridIsWrittenRowByRowWithItsCurrentRow)
{
    StepRecord r;
    r.step = 2;
    r.token = "Down";
    r.consumed = true;
    r.marked = "我";
    r.selectionLocation = 1;
    WindowRecord grid;
    grid.kind = "candidates-grid";
    grid.keys = {"1", "2", "3"};
    grid.items = {"我", "捰", "窩", "倭", "渦", "握"};
    grid.rows = {2, 3, 1};
    grid.currentRow = 1;
    grid.page = "(1/1)";
    r.windows.push_back(grid);
    // The row lengths 2, 3 and 1 cut the flat list of six into 我捰, 窩倭渦 and 握. Labels start again
    // at 1 in each row, and the star opens row 1, counted from 0.
    EXPECT_EQ(ZeltoTerm::formatTextRecord(r), "2 Down consumed | [我|] | 1.我 2.捰 / *1.窩 2.倭 3.渦 / 1.握 (1/1)");
    const std::string json = ZeltoTerm::formatJsonRecord(r);
    EXPECT_NE(json.find("\"page\":\"(1/1)\",\"rows\":[2,3,1],\"currentRow\":1}"), std::string::npos) << json;
}

TEST(TermRecordTest, JsonStringsEscapeQuotesAndControlCharacters)
{
    // The line feed gets its short escape, the other two control characters get four hex digits,
    // and 中 stays as UTF-8. JSON itself would allow 0x7f unescaped.
    EXPECT_EQ(ZeltoTerm::jsonString("a\"b\\c\nd\x01\x7f中"), "\"a\\\"b\\\\c\\nd\\u0001\\u007f中\"");
}

}  // namespace
