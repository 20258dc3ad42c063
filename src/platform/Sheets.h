// Sheets: a window of the application's own controls attached to a parent window until it ends.
#pragma once

#include <functional>

namespace ZeltoPlatform {

class Window;

/// Codes a sheet ends with.
constexpr int kModalResponseStop = -1000;
constexpr int kModalResponseAbort = -1001;
constexpr int kModalResponseContinue = -1002;

/// The sheets under way. A sheet is driven through its own controls; the code that ends it
/// chooses the code.
class Sheets {
public:
    /// Attaches sheet to parent, shows it and logs it (with the sheet's title as message). False,
    /// changing nothing, when either is null, they are the same window, the sheet is already
    /// attached or the parent already has a sheet.
    static bool begin(Window* parent, Window* sheet, std::function<void(int code)> handler);
    /// Ends the sheet: detaches it, calls its handler with code, then orders it out. False when
    /// the window is not an attached sheet.
    static bool end(Window* sheet, int code);
    /// The sheet attached to parent; null when none.
    static Window* attachedSheet(const Window* parent);
    /// The parent a sheet is attached to; null when it is not a sheet under way.
    static Window* parentOf(const Window* sheet);
    /// Drops a window that is going away, as a sheet or as a parent, without calling handlers.
    static void forget(const Window* window);
};

}  // namespace ZeltoPlatform
