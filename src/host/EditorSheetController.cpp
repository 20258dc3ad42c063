// What the dictionary editor's entry sheets share: a window from a layout, begun over the editor and ended with a code.
#include "host/EditorSheetController.h"

#include "platform/Sheets.h"

using namespace ZeltoPlatform;

bool EditorSheetController::loadIfNeeded() {
    if (!m_loaded) m_loaded = loadWindowLayout(m_layoutName) == LayoutStatus::Loaded && window() != nullptr;
    return m_loaded;
}

bool EditorSheetController::beginSheet(Window* parent, int context, Done done) {
    if (parent == nullptr || !loadIfNeeded()) return false;
    reload();
    return Sheets::begin(parent, window(), [done, context](int code) {
        if (done) done(code, context);
    });
}

void EditorSheetController::endSheet(int code) {
    if (window() != nullptr) Sheets::end(window(), code);
}
