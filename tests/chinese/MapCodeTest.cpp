// The mapping-code display over the installed tables, notifying through the engine service.
#include "chinese/MapCode.h"

#include "framework/MVService.h"
#include "platform/Bundle.h"
#include "support/TestSupport.h"
#include "tables/DAOFactory.h"
#include "util/AVDictionary.h"
#include "util/ScopedEnv.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

/// The host's engine service, recording what it is asked to show.
class RecordingService : public MVService {
public:
    using MVService::MVService;
    using MVService::notify;
    // Keeps the message and then lets the base class act on it too, so recording does not replace
    // the service's own handling.
    void notify(const std::string& message) override
    {
        notices.push_back(message);
        MVService::notify(message);
    }
    std::vector<std::string> notices;
};

// The installed bundle with a fresh home and settings file; the process-wide table factory is
// made over it and dropped afterwards.
class MapCodeTest : public ::testing::Test {
protected:
    // The initialisers depend on one another: home must exist before HOME points at it and before
    // the settings path is taken from it, and section and service come out of store. Members are
    // built in declaration order, so reordering the fields below can break this.
    MapCodeTest()
        : contents(ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath())),
          bundleEnv("ZELTO10_BUNDLE", contents),
          homeEnv("HOME", home.path()),
          store(home.file("config.xml")),
          section(store.getDict("ZIROZozeziz-bpmf_punctuation")),
          service(store.getGlobalDict())
    {
        // A factory left by an earlier test could still be tied to that test's folders. Dropping
        // it once both variables are set makes the next use build one over this bundle and home.
        DAOFactory::lostInstance();
    }
    // The body runs before the members are destroyed, so the factory goes while the temporary home
    // and both variables are still in place.
    ~MapCodeTest() override { DAOFactory::lostInstance(); }
    void SetUp() override
    {
        ASSERT_TRUE(std::filesystem::exists(contents + "/Modules/ZIROZozeziz/imtables.db")) << "no installed data in " << contents;
    }

    // Swapping leaves the recorder empty, so each check sees just what arrived since the previous
    // call.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(service.notices);
        return out;
    }

    std::string contents;
    ZeltoTest::TempDir home;
    ZeltoTest::ScopedEnv bundleEnv;
    ZeltoTest::ScopedEnv homeEnv;
    AVDictionary store;
    OVDictionary* section;
    RecordingService service;
};

using Notices = std::vector<std::string>;

TEST_F(MapCodeTest, SwitchingOnShowsTheSchemeThenTheCodesOfTheFocusedWord) {
    MapCode mapCode;
    mapCode.init(section, &service);
    EXPECT_EQ(take(), Notices{});
    EXPECT_EQ(store.getGlobalDict()->getString("mapCodeType"), "0");
    section->setInteger("*mapCodeType", 1);
    EXPECT_EQ(take(), Notices{"倉頡對應碼"});
    service.fireWordFocusChangedEvent("你");
    service.fireWordFocusChangedEvent("好");
    EXPECT_EQ(take(), (Notices{"人弓火\n", "女弓木\n"}));
    service.fireWordFocusChangedEvent("a");
    EXPECT_EQ(take(), Notices{"無對應碼"});
}

TEST_F(MapCodeTest, EveryReadingShowsALineInTheTablesOrder) {
    MapCode mapCode;
    mapCode.init(section, &service);
    section->setInteger("*mapCodeType", 4);
    service.fireWordFocusChangedEvent("好");
    section->setInteger("*mapCodeType", 2);
    service.fireWordFocusChangedEvent("好");
    EXPECT_EQ(take(), (Notices{"注音對應碼", "ㄏㄠˇ\nㄏㄠˋ\n", "漢語拼音對應碼", "hao3\nhao4\n"}));
}

TEST_F(MapCodeTest, TheSameValueShowsNothingAndAnOtherValueSwitchesOff) {
    MapCode mapCode;
    mapCode.init(section, &service);
    section->setInteger("*mapCodeType", 2);
    section->setInteger("*mapCodeType", 2);
    // 7 names no scheme: it gives the switching-off notice, and the focused word after it gives
    // none. The repeated 2 adds nothing, which leaves two notices for four events.
    section->setInteger("*mapCodeType", 7);
    service.fireWordFocusChangedEvent("好");
    EXPECT_EQ(take(), (Notices{"漢語拼音對應碼", "關閉對應碼"}));
}

TEST_F(MapCodeTest, AStoredSchemeShowsItsNoticeOnceAtInitialisation) {
    // The value must be in the global dictionary before init, which reads it there and shows the
    // notice itself, without a change event.
    store.getGlobalDict()->setInteger("mapCodeType", 3);
    MapCode mapCode;
    mapCode.init(section, &service);
    EXPECT_EQ(take(), Notices{"通用拼音對應碼"});
    mapCode.updateMapCode(section);
    EXPECT_EQ(take(), Notices{});
}

TEST_F(MapCodeTest, ListenersOutlivingTheDisplayDoNothing) {
    {
        // The inner scope destroys the display while section and service live on and still fire
        // their events.
        MapCode mapCode;
        mapCode.init(section, &service);
        section->setInteger("*mapCodeType", 1);
    }
    take();
    section->setInteger("*mapCodeType", 4);
    service.fireWordFocusChangedEvent("好");
    EXPECT_EQ(take(), Notices{});
}

}  // namespace
