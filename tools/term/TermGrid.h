// Where the terminal client's fields sit: screen points of the window server and the terminal's cells.
#pragma once

#include "platform/Geometry.h"

namespace ZeltoTerm {

/// One terminal cell in screen points, as the fields lay their text out.
constexpr double kCellWidth = 8, kCellHeight = 16;
/// The first field's text starts at this terminal row and column (from 1); each further field
/// kFieldRows rows below.
constexpr int kFirstFieldRow = 3, kTextColumn = 5, kFieldRows = 8;
/// The screen point of the top-left corner of terminal cell (1, 1).
constexpr double kScreenLeft = 0, kScreenTop = 900;

/// The screen point of field index's (from 0) text area.
ZeltoPlatform::Point fieldOrigin(int index);
/// The terminal cell (from 1) that holds the screen point; the cell whose top-left corner is at
/// the point when it lies on a corner.
void cellAt(ZeltoPlatform::Point screenPoint, int& row, int& column);
/// The screen point at the centre of a terminal cell (from 1).
ZeltoPlatform::Point cellCentre(int row, int column);

}  // namespace ZeltoTerm
