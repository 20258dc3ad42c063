// The module manager: loading, selection of input method and output filter, settings, notices.
#include "host/OVModuleManager.h"

#include "framework/InputMethodNames.h"
#include "framework/OVOutputFilter.h"
#include "framework/VovuDezezev/OVCandidateService.h"
#include "framework/VovuDezezev/OVInputMethod.h"
#include "framework/VovuDezezev/OVKeyValueMap.h"
#include "framework/VovuDezezev/OVLoaderService.h"
#include "framework/VovuDezezev/OVPathInfo.h"
#include "framework/OVDictionary.h"
#include "host/ZTUserDictEditorWindowController.h"
#include "host/ZTCINManagerWindowController.h"
#include "platform/Bundle.h"
#include "platform/Locale.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemLog.h"
#include "platform/UserAccount.h"
#include "platform/UserDefaults.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/AVSystemUtility.h"

// Owns the loaded input methods and output filters, tracks which of each is active, and keeps the
// selection in step with the stored settings. The constructor loads the configuration and makes
// the services; reload() then fills the maps and ends by selecting the saved method. The active
// pointers are plain pointers into those maps, so they are cleared before a map is emptied. Saving
// stays held from construction until finishStartUp(), so start-up must end with that call.
const char* const OVDefaultInputMethodIdentifier = "ZIROZozeziz-bpmf_punctuation";
const char* const OVCandidateTextFontNameKey = "CandidateTextFontName";
const char* const OVModuleManagerDidUpdateActiveInputMethodNotification =
    "OVModuleManagerDidUpdateActiveInputMethodNotification";

namespace {

const char* const kGlobalSection = "GlobalSetting";
const char* const kDefaultInputMethodKey = "defaultInputMethod";
const char* const kFontSizeKey = "customCandiDisplayFontSize";
const int kDefaultFontSize = 16;

}  // namespace

OVModuleManager::OVModuleManager(Services services) : m_services(std::move(services))
{
    std::string configPath = AVFolder::getInstance()->userDataDir().addSubPath(std::string("config.xml")).toU8();
    m_configDictionary = std::make_unique<AVDictionary>();
    // Start-up's settings, a fresh home's file among them, are written once, when start-up ends.
    m_configDictionary->holdSaving();
    m_startUpSavingHeld = true;
    m_configDictionary->load(configPath);
    m_configDictionary->setAutoFlush(true);
    // The factory receives this manager while it is still being built: the configuration is
    // loaded, but the groups are not filled and no module exists yet. The candidate service is
    // made second because it is given the loader service's pointer.
    if (m_services.loaderService) m_loaderService = m_services.loaderService(*this);
    if (m_services.candidateService) m_candidateService = m_services.candidateService(m_loaderService.get());
    m_userDictEditorWindowController = std::make_unique<ZTUserDictEditorWindowController>();
    m_cinManager = std::make_unique<ZTCINManagerWindowController>();

    // Each group lists methods that belong together and the settings key under which
    // selectInputMethod() stores the member last chosen.
    m_groups[0] = {{InputMethodNames::Bpmf_punctuation, InputMethodNames::Hsu, InputMethodNames::Eten,
                    InputMethodNames::Eten26},
                   InputMethodNames::Bpmf_punctuation, "prevBPMFInputMethod", {}, ""};
    m_groups[1] = {{InputMethodNames::Tongyong, InputMethodNames::Pinyin},
                   InputMethodNames::Tongyong, "prevPinyinInputMethod", {}, ""};
    m_groups[2] = {{InputMethodNames::Simplex, InputMethodNames::Cangjie},
                   InputMethodNames::Simplex, "prevRadicalInputMethod", {}, ""};

    // The callback captures this, so the destructor has to remove the observer.
    ZeltoPlatform::NotificationCenter::defaultCenter().addObserver(
        this, ZeltoPlatform::Locale::kCurrentLocaleDidChangeNotification,
        ZeltoPlatform::NotificationCenter::kAnySender,
        [this](const ZeltoPlatform::Notification&) { handleLocaleChangeNotification(); });
}

OVModuleManager::~OVModuleManager()
{
    // Done first, so that no locale notice reaches a manager that is partly torn down.
    ZeltoPlatform::NotificationCenter::defaultCenter().removeObserver(this);
    // Modules and filters may call back into the services while they go.
    m_activeInputMethod = nullptr;
    m_activeOutputFilter = nullptr;
    m_inputMethodMap.clear();
    m_outputFilterMap.clear();
    // Released before the loader service, whose pointer it was given when it was made.
    m_candidateService.reset();
    m_loaderService.reset();
}

void OVModuleManager::reload()
{
    // Each module stores its defaults on its own: one save when loading is done.
    AVDictionary::SavingHold hold(*m_configDictionary);
    createUserDataDirectory();

    m_inputMethodIdentifiers.clear();
    // Cleared before the map, which deletes the module this points to.
    m_activeInputMethod = nullptr;
    m_inputMethodMap.clear();

    std::vector<std::unique_ptr<VovuDezezev::OVInputMethod>> modules;
    if (m_services.inputMethods && m_loaderService) modules = m_services.inputMethods(*m_configDictionary, *m_loaderService);
    for (auto& module : modules) {
        if (!module) continue;
        VovuDezezev::OVPathInfo pathInfo;
        // A module that fails to initialize is not registered and is deleted with the local vector
        // when reload() ends.
        if (!module->initialize(&pathInfo, m_loaderService.get())) continue;
        std::string identifier = module->identifier();
        if (m_inputMethodMap.count(identifier)) {
            // A second table of one name would leave the list naming a deleted module.
            ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Warning,
                                                         "Input method " + identifier + " is loaded twice; the first is kept.");
            continue;
        }
        // The map owns the module and serves look-ups, while the list beside it keeps the loading
        // order that the menu shows. Both must gain the same identifier together.
        m_inputMethodMap[identifier] = std::move(module);
        m_inputMethodIdentifiers.push_back(identifier);
    }

    m_outputFilterIdentifiers.clear();
    // Unlike the input method, the filter is not selected again below, so a reload leaves output
    // unfiltered.
    m_activeOutputFilter = nullptr;
    m_outputFilterMap.clear();
    std::vector<std::unique_ptr<OVOutputFilter>> filters;
    if (m_services.outputFilters) filters = m_services.outputFilters();
    for (auto& filter : filters) {
        if (!filter) continue;
        std::string identifier = filter->identifier();
        // As with input methods the first of a name wins, but here the duplicate is dropped
        // without a log entry.
        if (m_outputFilterMap.count(identifier)) continue;
        m_outputFilterMap[identifier] = std::move(filter);
        m_outputFilterIdentifiers.push_back(identifier);
    }

    createNextSuggestBPMFImList();
    createNextSuggestPinyinImList();
    createNextSuggestRadicalImList();
    // Must come before the selection below, which looks up the method's name in m_currentLocale
    // for its notice.
    handleLocaleChangeNotification();
    synchronizeActiveInputMethodSettings();
}

// Balances the constructor's holdSaving(). The flag makes a second call harmless, so the hold is
// released once.
void OVModuleManager::finishStartUp()
{
    if (!m_startUpSavingHeld) return;
    m_startUpSavingHeld = false;
    m_configDictionary->resumeSaving();
}

bool OVModuleManager::canSelectInputMethod(const std::string& identifier) const
{
    return !identifier.empty() && m_inputMethodMap.count(identifier) != 0;
}

// Lends the callback a settings map for one method. The map lives on this stack frame, so the
// callback must not keep the pointer. Without a factory the handle wraps null and the callback
// still runs.
void OVModuleManager::withKeyValueMap(const std::string& identifier,
                                      const std::function<void(VovuDezezev::OVKeyValueMap*)>& use)
{
    std::unique_ptr<VovuDezezev::OVKeyValueMapImpl> impl;
    if (m_services.keyValueMap) impl = m_services.keyValueMap(identifier);
    VovuDezezev::OVKeyValueMapImpl* raw = impl.get();
    // A map that its handle deletes belongs to the handle.
    if (raw && raw->shouldDelete()) impl.release();
    // Declared after impl and therefore destroyed before it, so a handle that does not own its
    // implementation never outlives it.
    VovuDezezev::OVKeyValueMap map(raw);
    use(&map);
}

void OVModuleManager::selectInputMethod(const std::string& identifier)
{
    auto found = identifier.empty() ? m_inputMethodMap.end() : m_inputMethodMap.find(identifier);
    if (found == m_inputMethodMap.end()) {
        // An empty or unknown identifier deselects and tells observers, but leaves the stored
        // default as it was.
        m_activeInputMethod = nullptr;
        ZeltoPlatform::NotificationCenter::defaultCenter().post(OVModuleManagerDidUpdateActiveInputMethodNotification, this);
        return;
    }
    VovuDezezev::OVInputMethod* module = found->second.get();
    // Also for the active module: the engine modules re-read their settings here.
    withKeyValueMap(identifier, [&](VovuDezezev::OVKeyValueMap* map) {
        // Load comes before save, so what is written is the module's state after reading its
        // settings; the other order would overwrite them with old values.
        module->loadConfig(map, m_loaderService.get());
        module->saveConfig(map, m_loaderService.get());
    });
    // Selecting the active method again ends here: no notification, no stored default and no
    // notice to the user.
    if (module == m_activeInputMethod) return;

    // Set before the post, so an observer that asks for the active method gets the new one.
    m_activeInputMethod = module;
    ZeltoPlatform::NotificationCenter::defaultCenter().post(OVModuleManagerDidUpdateActiveInputMethodNotification, this);

    OVDictionary* global = m_configDictionary->getGlobalDict();
    if (global) global->setString(kDefaultInputMethodKey, identifier);
    // Remembers the choice for its group. Selecting Hsu sets the first group's previous to it and
    // stores it under "prevBPMFInputMethod"; the other groups keep their values. A method in no
    // group changes only the default above.
    for (CyclingGroup& group : m_groups) {
        for (const std::string& member : group.members) {
            if (member != identifier) continue;
            group.previous = identifier;
            if (global) global->setString(group.settingsKey, identifier);
        }
    }
    // The name comes from the module for the current locale, so it goes to the callback directly
    // and not through notify(), which expects a localization key.
    std::optional<std::string> name = localizedInputMethodName(identifier);
    if (m_services.notify && name) m_services.notify(*name);
}

void OVModuleManager::notify(const std::string& localizationKey)
{
    if (m_services.notify) m_services.notify(ZeltoPlatform::Bundle::main().localizedString(localizationKey, ""));
}

void OVModuleManager::selectOutputfiliter(const std::string& identifier)
{
    auto found = identifier.empty() ? m_outputFilterMap.end() : m_outputFilterMap.find(identifier);
    if (found == m_outputFilterMap.end()) {
        // Clearing by an empty or unknown identifier is silent, while the toggle below gives a
        // notice.
        m_activeOutputFilter = nullptr;
        return;
    }
    // A repeated selection toggles: choosing A and then A leaves no filter, choosing A and then B
    // leaves B. Code that wants a filter on must check the active one first.
    if (found->second.get() == m_activeOutputFilter) {
        m_activeOutputFilter = nullptr;
        notify("outputfiliter disable");
        return;
    }
    m_activeOutputFilter = found->second.get();
    notify(identifier);
}

std::optional<std::string> OVModuleManager::localizedInputMethodName(const std::string& identifier) const
{
    auto found = m_inputMethodMap.find(identifier);
    if (found == m_inputMethodMap.end()) return std::nullopt;
    // The map is searched without regard to what is active, so names of unselected methods can be
    // asked for too.
    return found->second->localizedName(m_currentLocale);
}

std::optional<std::string> OVModuleManager::activeInputMethodIdentifier() const
{
    if (!m_activeInputMethod) return std::nullopt;
    return m_activeInputMethod->identifier();
}

std::optional<std::string> OVModuleManager::activeOutputfiliterIdentifier() const
{
    if (!m_activeOutputFilter) return std::nullopt;
    return m_activeOutputFilter->identifier();
}

void OVModuleManager::synchronizeActiveInputMethodSettings()
{
    ZeltoPlatform::PreferenceDomain& defaults = ZeltoPlatform::UserDefaults::standard();
    defaults.synchronize();
    // The settings are refreshed before anything is read from them, so the steps below work with
    // current values.
    m_configDictionary->update();

    OVDictionary* global = m_configDictionary->getGlobalDict();
    std::string saved = global ? global->getStringWithDefault(kDefaultInputMethodKey, OVDefaultInputMethodIdentifier)
                               : std::string(OVDefaultInputMethodIdentifier);
    // Tries the saved method, then the built-in default, then whatever is loaded. If the saved
    // name did not load, the fallback becomes the new stored default, because selectInputMethod()
    // writes it when the method was not already active. With nothing loaded no selection is made,
    // but the font is still applied.
    if (canSelectInputMethod(saved)) {
        selectInputMethod(saved);
    } else if (canSelectInputMethod(OVDefaultInputMethodIdentifier)) {
        selectInputMethod(OVDefaultInputMethodIdentifier);
    } else if (!m_inputMethodMap.empty()) {
        // This is the entry the map puts first, which need not be the first one loaded.
        selectInputMethod(m_inputMethodMap.begin()->first);
    }

    std::optional<std::string> fontName = defaults.stringValue(OVCandidateTextFontNameKey);
    int size = global ? global->getIntegerWithDefault(kFontSizeKey, kDefaultFontSize) : kDefaultFontSize;
    // The limits are cast to int so that the comparison is signed. A stored -1 then falls below
    // the minimum and becomes the minimum; compared as unsigned it would be a huge number and
    // become the maximum.
    unsigned int clamped = size < static_cast<int>(OVMinCandidateListTextSize)   ? OVMinCandidateListTextSize
                           : size > static_cast<int>(OVMaxCandidateListTextSize) ? OVMaxCandidateListTextSize
                                                                                 : static_cast<unsigned int>(size);
    // A null name means that no font is stored. Otherwise the pointer belongs to the local
    // fontName and ends with this function.
    if (m_candidateService) m_candidateService->applyFontSettings(fontName ? fontName->c_str() : nullptr, clamped);
}

void OVModuleManager::writeOutActiveInputMethodSettings()
{
    if (!m_activeInputMethod) return;
    VovuDezezev::OVInputMethod* module = m_activeInputMethod;
    // Saves without loading first, so values changed in the running module are written and not
    // replaced by stored ones.
    withKeyValueMap(module->identifier(),
                    [&](VovuDezezev::OVKeyValueMap* map) { module->saveConfig(map, m_loaderService.get()); });
}

std::string OVModuleManager::filteredStringWithString(const std::string& text)
{
    // With no active filter the text is returned unchanged, so callers can pass all output through
    // here.
    if (text.empty() || !m_activeOutputFilter) return text;
    return m_activeOutputFilter->process(text);
}

void OVModuleManager::createUserDataDirectory()
{
    // With no home folder the path below has no sound base, so nothing is created.
    if (ZeltoPlatform::homeFolder().empty()) return;
    // AVFolder names the same folder with the bundle's name written out; a damaged information
    // list must not move the user's data elsewhere.
    std::string bundleName = ZeltoPlatform::Bundle::main().infoString("CFBundleName").value_or("ZELTO10");
    AVPath folder(ZeltoPlatform::applicationSupportFolder() + "/" + bundleName + "/UserData/Zelto10");
    if (AVSystemUtility::folderExists(folder)) return;
    if (!AVSystemUtility::createFolder(folder)) {
        // A failure is logged and not reported to the caller, so reload() goes on to load the
        // modules.
        ZeltoPlatform::SystemLogClient::shared().log(ZeltoPlatform::LogLevel::Error,
                                                     "Cannot create the user-data folder " + folder.toU8() + ".");
    }
}

void OVModuleManager::handleLocaleChangeNotification()
{
    std::vector<std::string> languages = ZeltoPlatform::Locale::preferredLanguages();
    // The first entry is the user's most preferred language. An empty list keeps the earlier
    // locale, so names do not lose their language.
    if (!languages.empty()) m_currentLocale = languages.front();
}

void OVModuleManager::showToolTip(const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft)
{
    // The tooltip callbacks are optional: a host that supplies none can still call both methods,
    // with no effect.
    if (m_services.showToolTip) m_services.showToolTip(text, origin, fromTopLeft);
}

void OVModuleManager::hideToolTip()
{
    if (m_services.hideToolTip) m_services.hideToolTip();
}
