// Sheets attached to parent windows.
#include "platform/Sheets.h"

#include <map>

#include "platform/Modals.h"
#include "platform/Window.h"

namespace ZeltoPlatform {

namespace {
// Tracks attached sheets in one process-wide map keyed by the sheet, each entry holding its parent
// and end handler. begin() adds an entry and shows the sheet, end() removes it and reports the
// code, and forget() removes it silently. Finding a parent is a key lookup, while finding a
// parent's sheet scans the map.
struct Attached {
    Window* parent;
    std::function<void(int)> handler;
};
// Never destroyed: windows that outlive it (kept-alive controllers, statics) forget their sheets
// in their destructors at exit.
std::map<const Window*, Attached>& sheets() {
    static auto* const map = new std::map<const Window*, Attached>();
    return *map;
}
}  // namespace

bool Sheets::begin(Window* parent, Window* sheet, std::function<void(int code)> handler) {
    if (!parent || !sheet || parent == sheet || parentOf(sheet) || attachedSheet(parent)) return false;
    sheets()[sheet] = Attached{parent, std::move(handler)};
    ModalRequest request;
    request.kind = ModalKind::Sheet;
    request.message = sheet->title();
    Modals::record(request);
    sheet->makeKeyAndOrderFront();
    return true;
}

bool Sheets::end(Window* sheet, int code) {
    auto it = sheets().find(sheet);
    if (it == sheets().end()) return false;
    // Handler and entry are taken out before the call, so the handler can already attach another
    // sheet to the same parent.
    auto handler = std::move(it->second.handler);
    sheets().erase(it);
    if (handler) handler(code);
    // The handler may have hidden the sheet itself.
    if (sheet->isVisible()) sheet->orderOut();
    return true;
}

Window* Sheets::attachedSheet(const Window* parent) {
    for (const auto& entry : sheets()) {
        if (entry.second.parent == parent) return const_cast<Window*>(entry.first);
    }
    return nullptr;
}

Window* Sheets::parentOf(const Window* sheet) {
    auto it = sheets().find(sheet);
    return it == sheets().end() ? nullptr : it->second.parent;
}

void Sheets::forget(const Window* window) {
    for (auto it = sheets().begin(); it != sheets().end();) {
        // A window can be a sheet and also the parent of another, so the scan goes on after a
        // match.
        if (it->first == window || it->second.parent == window) {
            it = sheets().erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ZeltoPlatform
