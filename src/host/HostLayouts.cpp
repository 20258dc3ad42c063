// The layouts of the host's windows, built in code and registered by name.
#include "host/HostLayouts.h"

#include <memory>

#include "host/CVFloatingBackground.h"
#include "host/CVNotifyController.h"
#include "host/CVNotifyWindow.h"
#include "host/ZTCINManagerWindowController.h"
#include "host/PreferencesLayouts.h"
#include "host/UserDictLayouts.h"
#include "platform/LayoutRegistry.h"
#include "platform/TextField.h"

using namespace ZeltoPlatform;

namespace HostLayouts {

namespace {

// A notice window over a floating background with one message field, for a CVNotifyController.
bool buildNotifyWindow(LayoutLoad& load) {
    // Without an owner of this type there is nothing to wire the outlets to, so the load fails
    // before a window is made.
    auto* owner = load.ownerAs<CVNotifyController>();
    if (owner == nullptr) return false;
    const Rect content(0, 0, kNotifyWindowWidth, kNotifyWindowHeight);
    auto* window = load.make<CVNotifyWindow>(content);
    window->setContentView(std::make_unique<CVFloatingBackground>(content));
    const double fieldHeight = 17;
    // Half the inset goes on each side and the field is centred vertically: x is 20 / 2 = 10, the
    // width 280 - 20 = 260, and y (64 - 17) / 2 = 23.5.
    auto field = std::make_unique<TextField>(Rect(kNotifyFieldInset / 2, (kNotifyWindowHeight - fieldHeight) / 2,
                                                  kNotifyWindowWidth - kNotifyFieldInset, fieldHeight));
    field->setEditable(false);
    field->setSelectable(false);
    field->setBezeled(false);
    // The view takes ownership of the field, so the returned pointer is used from here on; the
    // cast holds because the subview added is a TextField.
    auto* message = static_cast<TextField*>(window->contentView()->addSubview(std::move(field)));
    load.awaken(window->contentView());
    load.awaken(message);
    // Window and controller are linked both ways, and the controller also gets the field whose
    // text it shows.
    window->setController(owner);
    owner->setWindowOutlet(window);
    owner->setMessageField(message);
    return true;
}

}  // namespace

void registerHostLayouts() {
    // The name is registered with the building function, not with a finished window.
    LayoutRegistry::shared().add(CVNotifyController::kLayoutName, buildNotifyWindow);
    ZTCINManagerWindowController::registerLayouts();
    PreferencesLayouts::registerPreferencesLayouts();
    UserDictLayouts::registerLayouts();
}

}  // namespace HostLayouts
