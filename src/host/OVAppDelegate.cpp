// The application delegate: the one reload at launch and the preferences window.
#include "host/OVAppDelegate.h"

#include "host/OVModuleManager.h"
#include "platform/SystemLog.h"
#include "platform/Window.h"
#include "platform/WindowController.h"

// Reloads the module manager once launching has finished, and shows a preferences window that is
// built from its layout on first demand. The objects the layout makes are owned by the delegate,
// so later calls reuse the controller found the first time and only centre and show its window. A
// failed load, or a layout without a window controller, is logged and leaves the controller null,
// so the next call loads again.
const char* const OVAppDelegate::kPreferencesLayoutName = "preferences";

void OVAppDelegate::applicationDidFinishLaunching(ZeltoPlatform::Application&)
{
    OVModuleManager::defaultManager().reload();
}

void OVAppDelegate::showPreferences()
{
    if (!m_preferencesController) {
        ZeltoPlatform::LayoutObjects made;
        ZeltoPlatform::LayoutStatus status =
            ZeltoPlatform::LayoutRegistry::shared().load(kPreferencesLayoutName, this, made);
        if (status != ZeltoPlatform::LayoutStatus::Loaded) {
            ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Error,
                                                         std::string("Cannot load ") + kPreferencesLayoutName + ".");
            return;
        }
        for (auto& object : made) {
            if (auto* controller = dynamic_cast<ZeltoPlatform::WindowController*>(object.get())) {
                m_preferencesController = controller;
                break;
            }
        }
        // Moving the owners leaves the objects where they are, so the raw controller pointer found
        // above stays valid; left in the local list, they would be destroyed on return.
        for (auto& object : made) m_preferences.push_back(std::move(object));
        if (!m_preferencesController) {
            ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Error,
                                                         std::string("The layout ") + kPreferencesLayoutName +
                                                             " has no window controller.");
            return;
        }
    }
    if (ZeltoPlatform::Window* window = m_preferencesController->window()) window->center();
    m_preferencesController->showWindow();
}
