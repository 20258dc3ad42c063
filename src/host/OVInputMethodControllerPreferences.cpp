// The input controller's preferences command, through the application delegate.
#include "host/OVInputMethodController.h"

#include "host/OVAppDelegate.h"
#include "platform/Application.h"

void OVInputMethodController::showPreferences()
{
    // The platform's controller has no preferences command of its own.
    ZeltoPlatform::Application& application = ZeltoPlatform::Application::shared();
    if (auto* delegate = dynamic_cast<OVAppDelegate*>(application.delegate())) delegate->showPreferences();
    application.activateIgnoringOtherApps(true);
}
