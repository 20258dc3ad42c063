// The application's delegate, made by the main layout: loads the input methods and output filters
// once launching has finished, and shows the preferences window.
#pragma once

#include "platform/Application.h"
#include "platform/LayoutRegistry.h"

namespace ZeltoPlatform {
class Window;
class WindowController;
}  // namespace ZeltoPlatform

class OVAppDelegate : public ZeltoPlatform::ApplicationDelegate, public ZeltoPlatform::LayoutObject {
public:
    /// The layout of the preferences window.
    static const char* const kPreferencesLayoutName;  // "preferences"

    /// The module manager's reload, once; lets its failure to open the installed databases through.
    void applicationDidFinishLaunching(ZeltoPlatform::Application& application) override;
    /// Loads the preferences layout on first use, centres its window and brings it to the front; a
    /// missing layout is logged.
    void showPreferences();

    /// The main layout's window outlet; not owned.
    ZeltoPlatform::Window* window() const { return m_window; }
    void setWindow(ZeltoPlatform::Window* window) { m_window = window; }
    /// The preferences window's controller; null until the preferences are first shown.
    ZeltoPlatform::WindowController* preferencesWindowController() const { return m_preferencesController; }

private:
    ZeltoPlatform::LayoutObjects m_preferences;  // what the preferences layout made, owned
    ZeltoPlatform::WindowController* m_preferencesController = nullptr;
    ZeltoPlatform::Window* m_window = nullptr;
};
