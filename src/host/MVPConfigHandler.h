// The preferences window's typed settings over config.xml's "GlobalSetting" and one user default.
#pragma once

#include <memory>
#include <string>

class AVDictionary;
class OVDictionary;

/// Typed accessors of the preferences. Integer getters store their default when the key is
/// missing; the defaults shared with the Chinese module come from its settings table. Every
/// change is written to the file at once.
class MVPConfigHandler {
public:
    /// A handler over the user-data folder's "config.xml".
    MVPConfigHandler();
    /// A handler over the file at path (UTF-8).
    explicit MVPConfigHandler(const std::string& path);
    ~MVPConfigHandler();
    MVPConfigHandler(const MVPConfigHandler&) = delete;
    MVPConfigHandler& operator=(const MVPConfigHandler&) = delete;

    int getIntegerValueWithDefault(int defaultValue, const std::string& key);
    void setIntegerValue(int value, const std::string& key);

    int isSwitchingAlphanumericModeByCapsLock();
    void setIsSwitchingAlphanumericModeByCapsLock(int value);
    /// The user default "EnableNotifyAlphanumericMode"; false when missing.
    int isNotifyAlphanumericMode();
    /// Stores true only for 1.
    void setIsNotifyAlphanumericMode(int value);
    int spaceBehavior();
    void setSpaceBehavior(int value);
    int isShowCandidateBeforeCurrentCursor();
    void setIsShowCandidateBeforeCurrentCursor(int value);
    int isClearOnError();
    void setIsClearOnError(int value);
    int isWarningBeep();
    void setIsWarningBeep(int value);
    int isSubSeqMode();
    void setIsSubSeqMode(int value);
    int isAcronymMode();
    void setIsAcronymMode(int value);
    int isAlphanumericModeUsingSearchTyping();
    void setIsAlphanumericModeUsingSearchTyping(int value);
    int candidateFontSize();
    void setCandidateFontSize(int value);
    int isVerticalMode();
    void setIsVerticalMode(int value);
    int isCandidateUpdownKey();
    void setIsCandidateUpdownKey(int value);
    /// The stored key set; an empty one reads "123456789".
    std::string candidateSelectKey();
    /// "123456789" is stored as the empty string, any other keys as they are.
    void setCandidateSelectKey(const std::string& keys);
    int mappingCodeType();
    void setMappingCodeType(int value);
    int isTypeAndSpeak();
    void setIsTypeAndSpeak(int value);
    int isSpeech();
    void setIsSpeech(int value);

    static constexpr const char* kDefaultSelectKeys = "123456789";

private:
    OVDictionary* global();

    std::unique_ptr<AVDictionary> m_store;
};
