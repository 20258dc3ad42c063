// One record of a scripted run: what a token did and what the field and the windows show after it.
#pragma once

#include <string>
#include <vector>

namespace ZeltoTerm {

/// A window on screen, as the record shows it. Frames are in screen points.
struct WindowRecord {
    std::string kind;  ///< candidates-vertical, candidates-horizontal, candidates-grid, notice, tooltip, or the window's own kind
    double x = 0, y = 0, width = 0, height = 0;
    double alpha = 1;
    std::vector<std::string> keys;   ///< candidate key labels
    std::vector<std::string> items;  ///< candidates of the page, in order (the grid: row by row)
    long highlighted = -1;           ///< index into items; -1 when none
    std::vector<std::size_t> rows;   ///< the grid: how many of items each row holds, in order
    long currentRow = -1;            ///< the grid: the row the selection keys choose from; -1 when none
    std::string page;                ///< "(1/4)"; empty when the window has no pages
    std::string text;                ///< notice or tooltip text
    std::string title;               ///< a window of controls: its title
    std::vector<std::string> controls;  ///< a window of controls: "name = value" each, its toolbar first
};

/// A clause of the marked text, in UTF-16 units.
struct ClauseRecord {
    std::size_t location = 0, length = 0;
};

struct StepRecord {
    int step = 0;           ///< 0 is the starting state
    std::string token;      ///< as written; empty for the starting state
    bool consumed = false;  ///< the input method consumed a key of it
    int field = 1;          ///< the field in focus, from 1
    std::string committed;  ///< the field's committed text, UTF-8
    std::string marked;     ///< the marked text, UTF-8
    std::size_t selectionLocation = 0, selectionLength = 0;  ///< in the marked text, UTF-16 units
    std::vector<ClauseRecord> clauses;
    std::string inserted;   ///< the text this step inserted
    std::vector<WindowRecord> windows;
    int beeps = 0;          ///< beeps this step
    std::string keyboardLayout;  ///< the last override; empty before any
    std::vector<std::string> modals;  ///< the modals shown this step, described, each with its answer
    std::vector<std::string> events;  ///< restart requests and notices of the client this step
};

/// One readable line: `3 Return consumed | 中文[ㄓ|] | 1.中 2.鍾 (1/4)`, the caret shown as "|" in the
/// marked text (or after the committed text when nothing is marked), windows after it.
std::string formatTextRecord(const StepRecord& record);
/// One JSON object on one line.
std::string formatJsonRecord(const StepRecord& record);
/// The text as a JSON string literal, control characters escaped; invalid UTF-8 is kept byte for byte.
std::string jsonString(const std::string& text);

}  // namespace ZeltoTerm
