// Layouts: the factory builds and sets outlets, every object then awakens; unknown names fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LayoutRegistry.h"

namespace {

using ZeltoPlatform::LayoutLoad;
using ZeltoPlatform::LayoutObject;
using ZeltoPlatform::LayoutObjects;
using ZeltoPlatform::LayoutRegistry;
using ZeltoPlatform::LayoutStatus;

// Follows a layout from its factory to its awakened objects. A factory gets a LayoutLoad, makes
// objects through it and sets outlets on the owner; the registry then awakens what was made and
// passes ownership to the caller's LayoutObjects. The helper types append to g_events, which the
// tests share, so a test that compares it must clear it first.
std::vector<std::string> g_events;

struct Field : LayoutObject {
    explicit Field(std::string n) : name(std::move(n)) {}
    ~Field() override { g_events.push_back("destroyed " + name); }
    void awakeFromNib() override { g_events.push_back("awake " + name); }
    std::string name;
};

struct Controller : LayoutObject {
    Field* message = nullptr;  // outlet, owned by the loaded layout
    void awakeFromNib() override { g_events.push_back(std::string("awake controller, outlet ") + (message ? "set" : "missing")); }
};

TEST(LayoutRegistry, FactorySetsOutletsThenEveryObjectAndTheOwnerAwake) {
    // Objects of an earlier test log their destruction when its list goes, so old lines can be
    // waiting here.
    g_events.clear();
    LayoutRegistry registry;
    ASSERT_TRUE(registry.add("NotifyWindow", [](LayoutLoad& load) {
        Controller* owner = load.ownerAs<Controller>();
        // ownerAs() gives null for an owner of another type, and returning false makes the load
        // fail.
        if (!owner) return false;
        owner->message = load.make<Field>("message");
        load.make<Field>("background");
        return true;
    }));
    Controller controller;
    // Holds the loaded objects, so controller.message can be used only while this list lives.
    LayoutObjects objects;
    EXPECT_EQ(registry.load("NotifyWindow", &controller, objects), LayoutStatus::Loaded);
    ASSERT_NE(controller.message, nullptr);
    EXPECT_EQ(controller.message->name, "message");
    EXPECT_EQ(objects.size(), 2u);
    // Objects awaken in the order they were made and the owner comes last, with its outlet already
    // set.
    EXPECT_EQ(g_events, (std::vector<std::string>{"awake message", "awake background", "awake controller, outlet set"}));
}

TEST(LayoutRegistry, UnknownNamesAndFailingFactoriesLoadNothing) {
    g_events.clear();
    LayoutRegistry registry;
    registry.add("needs a controller", [](LayoutLoad& load) {
        load.make<Field>("made before failing");
        return load.ownerAs<Controller>() != nullptr;
    });
    // A Field is not a Controller, so the factory fails after it has already made an object.
    Field wrongOwner("owner");
    LayoutObjects objects;
    EXPECT_EQ(registry.load("MainMenu", &wrongOwner, objects), LayoutStatus::UnknownName);
    EXPECT_EQ(registry.load("needs a controller", &wrongOwner, objects), LayoutStatus::FactoryFailed);
    EXPECT_TRUE(objects.empty());
    // What the failed factory made is gone and was never awakened.
    EXPECT_EQ(g_events, (std::vector<std::string>{"destroyed made before failing"}));
}

TEST(LayoutRegistry, NamesAreRegisteredOnce) {
    LayoutRegistry registry;
    auto factory = [](LayoutLoad&) { return true; };
    EXPECT_TRUE(registry.add("MainMenu", factory));
    EXPECT_FALSE(registry.add("MainMenu", factory));
    EXPECT_FALSE(registry.add("", factory));
    // An empty factory is refused when added, so load() can't come to call it.
    EXPECT_FALSE(registry.add("empty", ZeltoPlatform::LayoutFactory()));
    EXPECT_TRUE(registry.remove("MainMenu"));
    EXPECT_FALSE(registry.contains("MainMenu"));
    LayoutObjects objects;
    // A removed name is reported just like one that was never added.
    EXPECT_EQ(registry.load("MainMenu", nullptr, objects), LayoutStatus::UnknownName);
}

}  // namespace
