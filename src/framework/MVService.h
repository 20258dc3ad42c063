// The engine-facing service over the host's loader service and one client's reading text buffer.
#pragma once

#include "framework/OVService.h"
#include "util/Event.h"

#include <string>
#include <vector>

class OVDictionary;

namespace VovuDezezev {
class OVLoaderService;
class OVTextBuffer;
}  // namespace VovuDezezev

/// Host objects are not owned; while a pointer is null the operations that need it do nothing.
class MVService : public OVService {
public:
    /// settings: the global section, read for "*enableTypingTTS"; not owned.
    explicit MVService(OVDictionary* settings);
    MVService(const MVService&) = delete;
    MVService& operator=(const MVService&) = delete;

    void beep() override;
    /// Shows the message (UTF-8) as the reading buffer's tooltip.
    void notify(const std::string& message) override;
    /// Shows the message as the tooltip, then beeps; the flag changes nothing.
    void notify(const std::string& message, bool flag) override;
    /// With "*enableTypingTTS" at 1, speaks the one character read as reading (a toned Zhuyin
    /// syllable), or the word itself when there is none.
    void fireWordCompleteEvent(const std::string& word, const std::string& reading) override;
    /// Raises the word-focus event with the word.
    void fireWordFocusChangedEvent(const std::string& word) override;
    /// Adds a listener of the focused word; an equal listener is not added twice.
    void addWordFocusChangedListener(std::shared_ptr<Function<void, std::string>> handler) override;
    /// Always empty: no idiom data is offered through this service.
    std::vector<std::vector<std::string>> getIdiom2DCandidateData(const std::wstring& word) override;
    /// "en" without a loader service; else its locale, valid until the next call or destruction.
    const char* locale() override;
    bool isLearningEnabled() override;
    /// Does nothing: speech goes through fireWordCompleteEvent.
    void featureTextToSpeech(const std::string& text) override;

    VovuDezezev::OVLoaderService* loaderService = nullptr;
    VovuDezezev::OVTextBuffer* readingBuffer = nullptr;

private:
    Event<std::string> m_wordFocusChanged;
    OVDictionary* m_settings;
    std::string m_locale;
};
