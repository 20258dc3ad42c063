// What the dictionary editor's entry sheets share: a window from a layout, begun over the editor and ended with a code.
#pragma once

#include <functional>
#include <string>

#include "platform/Sheets.h"
#include "platform/WindowController.h"

/// A sheet's window controller. The pane begins it with a context (1 adding, 2 changing) and hears
/// its end code: -1002 confirmed, -1001 cancelled.
class EditorSheetController : public ZeltoPlatform::WindowController {
public:
    using Done = std::function<void(int code, int context)>;
    static constexpr int kAddContext = 1;
    static constexpr int kModifyContext = 2;

    explicit EditorSheetController(std::string layoutName) : m_layoutName(std::move(layoutName)) {}

    /// Loads the layout on first use, shows the record (reload) and attaches the sheet to parent.
    /// False when the layout or the parent is missing or a sheet is already up.
    bool beginSheet(ZeltoPlatform::Window* parent, int context, Done done);
    /// Shows the record in the sheet's controls.
    virtual void reload() {}
    /// The confirm button: ends with -1002 when the sheet's checks pass.
    virtual void confirm() { endSheet(ZeltoPlatform::kModalResponseContinue); }
    /// The cancel button: ends with -1001.
    virtual void cancel() { endSheet(ZeltoPlatform::kModalResponseAbort); }
    /// Loads the layout when it has not been; false when it cannot be.
    bool loadIfNeeded();

protected:
    void endSheet(int code);

private:
    std::string m_layoutName;
    bool m_loaded = false;
};
