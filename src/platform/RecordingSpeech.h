// A speech synthesizer that speaks nothing and records what it was asked, for tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/SpeechSynthesizer.h"

namespace ZeltoPlatform {

class RecordingSpeech : public SpeechSynthesizer {
public:
    /// One startSpeaking call with the settings in force.
    struct Utterance {
        std::string text;
        float volume;
        float rate;
    };

    explicit RecordingSpeech(std::string voiceLocale = "zh-TW") : m_voiceLocale(std::move(voiceLocale)) {}

    void setVolume(float volume) override;
    float volume() const override;
    void setRate(float wordsPerMinute) override;
    float rate() const override;
    /// Records the text; speaking then lasts until stopSpeaking() or finish().
    bool startSpeaking(const std::string& text) override;
    void stopSpeaking() override;
    bool isSpeaking() override;
    std::string defaultVoiceLocale() override { return m_voiceLocale; }

    /// Ends the utterance as if it had been spoken to its end.
    void finish();
    std::vector<Utterance> utterances() const;
    int stopCount() const;

private:
    mutable std::mutex m_lock;
    std::string m_voiceLocale;
    float m_volume = 1.0f;
    float m_rate = 0;
    bool m_speaking = false;
    int m_stops = 0;
    std::vector<Utterance> m_utterances;
};

}  // namespace ZeltoPlatform
