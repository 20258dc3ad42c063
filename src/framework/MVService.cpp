// The engine-facing service over the host's loader service and reading buffer.
#include "framework/MVService.h"

#include "framework/OVDictionary.h"
#include "framework/VovuDezezev/OVLoaderService.h"
#include "framework/VovuDezezev/OVTextBuffer.h"
#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"

// Passes an engine's requests on to the host: beeps and speech through the loader service,
// messages through the reading buffer, and focus changes to the listeners held in
// m_wordFocusChanged.
MVService::MVService(OVDictionary* settings) : m_settings(settings) {}

void MVService::beep()
{
    if (loaderService) {
        loaderService->beep();
    }
}

void MVService::notify(const std::string& message)
{
    if (readingBuffer) {
        readingBuffer->showToolTip(message);
    }
}

void MVService::notify(const std::string& message, bool)
{
    notify(message);
    beep();
}

void MVService::fireWordCompleteEvent(const std::string& word, const std::string& reading)
{
    if (!loaderService || !m_settings) {
        return;
    }
    // The default of 0 keeps typing silent until the setting is exactly 1.
    if (m_settings->getIntegerWithDefault("*enableTypingTTS", 0) != 1) {
        return;
    }
    // Text built from the reading wins; the word itself is spoken only when that comes back empty.
    std::string text = AVStringToolKit::getCharForCharBasedTTS(avu8string(reading));
    if (text.empty()) {
        text = word;
    }
    loaderService->TTS(text);
}

void MVService::fireWordFocusChangedEvent(const std::string& word)
{
    m_wordFocusChanged.trigger(word);
}

void MVService::addWordFocusChangedListener(std::shared_ptr<Function<void, std::string>> handler)
{
    m_wordFocusChanged.addHandler(handler);
}

std::vector<std::vector<std::string>> MVService::getIdiom2DCandidateData(const std::wstring&)
{
    return {};
}

const char* MVService::locale()
{
    if (!loaderService) {
        return "en";
    }
    // Kept in a member because the returned pointer must outlive this call. The next call
    // overwrites it, so callers should not hold the pointer.
    m_locale = loaderService->locale();
    return m_locale.c_str();
}

bool MVService::isLearningEnabled()
{
    return true;
}

void MVService::featureTextToSpeech(const std::string&) {}
