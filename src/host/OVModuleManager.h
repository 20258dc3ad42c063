// The host's registry and switchboard: the loaded input methods and output filters, which ones are
// active, the settings store, the shared services and the typing modes every controller reads.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

class AVDictionary;
class OVOutputFilter;
class ZTUserDictEditorWindowController;
class ZTCINManagerWindowController;

namespace VovuDezezev {
class OVCandidateService;
class OVInputMethod;
class OVKeyValueMap;
class OVKeyValueMapImpl;
class OVLoaderService;
}  // namespace VovuDezezev

/// Identifiers and names this manager uses.
extern const char* const OVDefaultInputMethodIdentifier;  // "ZIROZozeziz-bpmf_punctuation"
extern const char* const OVCandidateTextFontNameKey;      // "CandidateTextFontName"
extern const char* const OVFullWidthModeEnabledKey;       // "EnableFullWidthMode"
extern const char* const OVNotifyAlphanumericMode;        // "EnableNotifyAlphanumericMode"
extern const char* const OVAlphanumericKeyboardLayoutKey;  // "AlphanumericKeyboardLayout"
extern const char* const OVDefaultAlphanumericKeyboardLayoutIdentifier;  // "com.apple.keylayout.US"
extern const char* const OVModuleManagerDidUpdateActiveInputMethodNotification;
constexpr unsigned int OVMinCandidateListTextSize = 12;
constexpr unsigned int OVMaxCandidateListTextSize = 256;

class OVModuleManager {
public:
    /// The pieces the manager is built over: the host's own (hostServices) in the program, small
    /// doubles in tests. Each is called when the step that needs it runs.
    struct Services {
        std::function<std::unique_ptr<VovuDezezev::OVLoaderService>(OVModuleManager&)> loaderService;
        std::function<std::unique_ptr<VovuDezezev::OVCandidateService>(VovuDezezev::OVLoaderService*)>
            candidateService;
        /// The input methods of reload, in load order, not yet initialized. May throw (an
        /// installed database that cannot be opened ends start-up).
        std::function<std::vector<std::unique_ptr<VovuDezezev::OVInputMethod>>(
            AVDictionary& settings, VovuDezezev::OVLoaderService& loaderService)>
            inputMethods;
        /// The output filters, in the order of their list.
        std::function<std::vector<std::unique_ptr<OVOutputFilter>>()> outputFilters;
        /// The settings map of the preference domain of that name.
        std::function<std::unique_ptr<VovuDezezev::OVKeyValueMapImpl>(const std::string& domain)> keyValueMap;
        /// Shows a notice (UTF-8) in the notification window.
        std::function<void(const std::string& text)> notify;
        /// The tooltip next to the caret: shown at a screen point (by its top-left corner when
        /// fromTopLeft, else by its bottom-left), and hidden.
        std::function<void(const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft)> showToolTip;
        std::function<void()> hideToolTip;
    };

    /// The process's manager over hostServices(), made by the first call.
    static OVModuleManager& defaultManager();
    /// The host's loader service, candidate service, modules, filters, notices and tooltip.
    static Services hostServices();

    /// init: the settings store over the user-data folder's "config.xml" with automatic saving
    /// (held until finishStartUp(), so start-up writes the file at most once),
    /// the loader and candidate services, the user-dictionary editor's window controller, no
    /// modules or filters, locale "en", and the observation of locale changes.
    explicit OVModuleManager(Services services);
    ~OVModuleManager();
    OVModuleManager(const OVModuleManager&) = delete;
    OVModuleManager& operator=(const OVModuleManager&) = delete;

    /// Loads every input method and output filter anew, builds the cycling lists, reads the locale
    /// and selects the start-up input method, saving the settings once at the end. Lets the
    /// modules' failure to open the installed databases through.
    void reload();

    /// Start-up is over (the first input context is made): the settings held since init are
    /// saved, once, when something changed; later calls do nothing.
    void finishStartUp();

    /// Makes the method active (see the class's source for the steps); an empty or unknown
    /// identifier leaves none active and still posts the change notification.
    void selectInputMethod(const std::string& identifier);
    /// True for the non-empty identifier of a loaded input method.
    bool canSelectInputMethod(const std::string& identifier) const;
    /// The same filter twice, an empty or an unknown identifier turn filtering off.
    void selectOutputfiliter(const std::string& identifier);
    /// The module's name for the current locale; none when no loaded method has the identifier.
    std::optional<std::string> localizedInputMethodName(const std::string& identifier) const;
    /// None when no method (filter) is active.
    std::optional<std::string> activeInputMethodIdentifier() const;
    std::optional<std::string> activeOutputfiliterIdentifier() const;

    /// Re-reads the user defaults and "config.xml", selects the saved input method (or a
    /// fallback) and applies the candidate font.
    void synchronizeActiveInputMethodSettings();
    /// Lets the active module save its configuration.
    void writeOutActiveInputMethodSettings();
    /// The UTF-8 text through the active output filter; unchanged when empty or with none active.
    std::string filteredStringWithString(const std::string& text);
    /// Creates the user-data folder from the application-support folder and the bundle's name;
    /// a failure is logged.
    void createUserDataDirectory();
    /// Takes the first preferred language as the current locale; with none the old one stays.
    void handleLocaleChangeNotification();

    VovuDezezev::OVLoaderService* loaderService() const { return m_loaderService.get(); }
    VovuDezezev::OVCandidateService* candidateService() const { return m_candidateService.get(); }
    VovuDezezev::OVInputMethod* activeInputMethod() const { return m_activeInputMethod; }
    OVOutputFilter* activeOutputfilter() const { return m_activeOutputFilter; }
    const std::vector<std::string>& inputMethodIdentifiers() const { return m_inputMethodIdentifiers; }
    const std::vector<std::string>& outputfiliterIdentifiers() const { return m_outputFilterIdentifiers; }
    const std::string& currentLocale() const { return m_currentLocale; }
    void setCurrentLocale(const std::string& locale) { m_currentLocale = locale; }
    AVDictionary& configDictionary() const { return *m_configDictionary; }
    /// The user-dictionary editor, made with the manager; its window loads on first show.
    ZTUserDictEditorWindowController* userDictEditorWindowController() const { return m_userDictEditorWindowController.get(); }
    /// The custom-table manager, made at init; its window loads on first use.
    ZTCINManagerWindowController& customizedInputMethodController() const { return *m_cinManager; }

    /// The tooltip, through the services.
    void showToolTip(const std::string& text, ZeltoPlatform::Point origin, bool fromTopLeft);
    void hideToolTip();

    // Typing modes, keyboard layouts and cycling.

    /// "capslockSwitch" (default 1) is 1.
    bool isSwitchingAlphanumericModeByCapsLock();
    bool isAlphanumericMode() const { return m_isAlphanumericMode; }
    /// Sets the mode and shows it (also when unchanged).
    void setIsAlphanumericMode(bool mode);
    void toggleAlphanumericMode();
    /// With "EnableNotifyAlphanumericMode" on, the notice "AlphanumericMode" or "ChineseMode".
    void showAlphanumericMode(bool mode);
    bool fullWidthModeEnabled();
    void setFullWidthModeEnabled(bool enabled);
    /// "AlphanumericKeyboardLayout" of the user defaults, else "com.apple.keylayout.US".
    std::string sharedAlphanumericKeyboardLayoutIdentifier();
    void setSharedAlphanumericKeyboardLayoutIdentifier(const std::string& identifier);
    /// The method's own layout from its preference domain when it is loaded and has one as a
    /// string; else the shared layout (also for no identifier).
    std::string alphanumericKeyboardLayoutForInputMethod(const std::optional<std::string>& identifier);

    void createNextSuggestBPMFImList();
    void createNextSuggestPinyinImList();
    void createNextSuggestRadicalImList();
    void onSwitchToNextBPMFLayout();
    void onSwitchToNextPinyinLayout();
    void onSwitchToNextRadicalLayout();
    /// Selects "ZODOVerezud" when it can be selected.
    void onSwitchToZODOVerezud();

    /// The last used method of each group.
    const std::string& prevBPMFInputMethod() const { return m_groups[0].previous; }
    const std::string& prevPinyinInputMethod() const { return m_groups[1].previous; }
    const std::string& prevRadicalInputMethod() const { return m_groups[2].previous; }

private:
    struct CyclingGroup {
        std::vector<std::string> members;  // in cycling order
        std::string fallback;
        std::string settingsKey;
        std::map<std::string, std::string> next;
        std::string previous;
    };

    void buildCyclingList(CyclingGroup& group);
    void switchWithin(CyclingGroup& group);
    void notify(const std::string& localizationKey);
    // Runs use with a map over the preference domain named by identifier.
    void withKeyValueMap(const std::string& identifier, const std::function<void(VovuDezezev::OVKeyValueMap*)>& use);

    Services m_services;
    std::unique_ptr<AVDictionary> m_configDictionary;
    std::unique_ptr<VovuDezezev::OVLoaderService> m_loaderService;
    std::unique_ptr<VovuDezezev::OVCandidateService> m_candidateService;
    std::unique_ptr<ZTUserDictEditorWindowController> m_userDictEditorWindowController;
    std::unique_ptr<ZTCINManagerWindowController> m_cinManager;
    std::vector<std::string> m_inputMethodIdentifiers;
    std::map<std::string, std::unique_ptr<VovuDezezev::OVInputMethod>> m_inputMethodMap;
    VovuDezezev::OVInputMethod* m_activeInputMethod = nullptr;
    std::vector<std::string> m_outputFilterIdentifiers;
    std::map<std::string, std::unique_ptr<OVOutputFilter>> m_outputFilterMap;
    OVOutputFilter* m_activeOutputFilter = nullptr;
    std::string m_currentLocale = "en";
    CyclingGroup m_groups[3];
    bool m_isAlphanumericMode = false;
    // The settings store's saving is held from init to finishStartUp().
    bool m_startUpSavingHeld = false;
};
