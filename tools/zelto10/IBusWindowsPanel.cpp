// Candidate pages, grid rows, notices and the tooltip read from the window server's windows.
#include "zelto10/IBusWindowsPanel.h"

#include "host/Candidates.h"
#include "host/ZTBaseCandidateView.h"
#include "platform/Window.h"
#include "platform/WindowServer.h"
#include "term/TermWindows.h"

namespace ZeltoIBus {

using ZeltoPlatform::IBusPanelState;

namespace {

void appendText(std::string& to, const std::string& text)
{
    // An empty part adds no separator, so missing titles or captions leave no stray blanks.
    if (text.empty()) return;
    if (!to.empty()) to += "  ";
    to += text;
}

// The current row of a grid: its candidates, the grid's keys, the title and the row's caption.
void readGridRow(const ZeltoTerm::WindowRecord& record, const Candidates* page, IBusPanelState& state)
{
    // Without a valid current row the state gets no candidates and no title, and read() then
    // leaves out the page text as well.
    if (record.currentRow < 0 || static_cast<std::size_t>(record.currentRow) >= record.rows.size()) return;
    // The items of all rows lie in one flat list, so the row starts after the sizes of those above
    // it. With rows of 3, 4 and 2 and current row 2, first is 7 and the row is items 7 and 8.
    std::size_t first = 0;
    for (long row = 0; row < record.currentRow; ++row) first += record.rows[row];
    const std::size_t count = record.rows[record.currentRow];
    for (std::size_t i = first; i < first + count && i < record.items.size(); ++i) {
        state.candidates.push_back(record.items[i]);
        const std::size_t column = i - first;
        // Keys go by column, starting again in each row. A column beyond the keys gets an empty
        // label, which keeps labels and candidates the same length.
        state.labels.push_back(column < record.keys.size() ? record.keys[column] : "");
    }
    state.vertical = false;
    if (page == nullptr) return;
    appendText(state.auxiliary, page->title);
    if (static_cast<std::size_t>(record.currentRow) < page->categories.size())
        appendText(state.auxiliary, page->categories[record.currentRow].name);
}

void readList(const ZeltoTerm::WindowRecord& record, IBusPanelState& state)
{
    state.candidates = record.items;
    // Padded with empty labels in the same way, one for each item.
    for (std::size_t i = 0; i < record.items.size(); ++i) state.labels.push_back(i < record.keys.size() ? record.keys[i] : "");
    state.cursor = static_cast<int>(record.highlighted);
    state.vertical = record.kind != "candidates-horizontal";
}

}  // namespace

IBusPanelState IBusWindowsPanel::read()
{
    IBusPanelState state;
    // Kept apart while looping, since a notice may lie above the candidate window but its text has
    // to follow the title, caption and page.
    std::string notices;
    bool candidatesRead = false;
    for (ZeltoPlatform::Window* window : ZeltoPlatform::WindowServer::shared().visibleWindows()) {
        const ZeltoTerm::WindowRecord record = ZeltoTerm::windowRecord(*window);
        if (record.kind == "notice" || record.kind == "tooltip") {
            appendText(notices, record.text);
            continue;
        }
        // The first ten characters cover the grid, horizontal and vertical kinds. Only the first
        // such window in the server's order counts, even if its page turns out empty.
        if (candidatesRead || record.kind.compare(0, 10, "candidates") != 0) continue;
        candidatesRead = true;
        if (record.kind == "candidates-grid") {
            const ZTBaseCandidateView* view = ZeltoTerm::candidateView(*window);
            readGridRow(record, view ? view->candidates() : nullptr, state);
        } else {
            readList(record, state);
        }
        if (!state.candidates.empty()) appendText(state.auxiliary, record.page);
    }
    appendText(state.auxiliary, notices);
    return state;
}

bool IBusWindowsPanel::clickCandidate(std::size_t index)
{
    auto& windows = ZeltoPlatform::WindowServer::shared();
    // The cells are laid out when the windows are drawn.
    windows.displayIfNeeded();
    ZeltoPlatform::Window* window = ZeltoTerm::candidateWindow();
    if (window == nullptr) return false;
    const ZeltoTerm::WindowRecord record = ZeltoTerm::windowRecord(*window);
    ZeltoPlatform::Point point;
    // The index counts from 0 within what read() gave, while the lookups count from 1. In a grid
    // it is a column of the current row: index 2 with current row 1 asks for column 3, row 2.
    const int number = static_cast<int>(index) + 1;
    const bool found = record.kind == "candidates-grid"
                           ? ZeltoTerm::gridCellCentre(number, static_cast<int>(record.currentRow) + 1, point)
                           : ZeltoTerm::candidateCentre(number, point);
    // When no cell was found, point is unset and no click is sent.
    return found && windows.click(point);
}

}  // namespace ZeltoIBus
