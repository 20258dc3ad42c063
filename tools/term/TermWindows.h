// What the terminal client shows of the windows on screen: candidate pages with their cells, notices, tooltips.
#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "term/TermRecord.h"

namespace ZeltoPlatform {
class Window;
}
class ZTBaseCandidateView;

namespace ZeltoTerm {

/// The windows on screen, top-most first, as records.
std::vector<WindowRecord> visibleWindowRecords();
/// The record of one window.
WindowRecord windowRecord(ZeltoPlatform::Window& window);
/// The candidate view of the window (its content view or one below it); null when it has none.
ZTBaseCandidateView* candidateView(ZeltoPlatform::Window& window);
/// The top-most window on screen showing candidates; null when none.
ZeltoPlatform::Window* candidateWindow();
/// The screen point at the centre of the N-th candidate (from 1) of the top-most candidate window;
/// false when there is no such candidate.
bool candidateCentre(int number, ZeltoPlatform::Point& point);
/// The same for the grid's candidate at column and row (from 1, as the grid counts its candidate
/// columns); false when there is none there.
bool gridCellCentre(int column, int row, ZeltoPlatform::Point& point);

}  // namespace ZeltoTerm
