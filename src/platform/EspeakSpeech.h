// Speech through the espeak-ng program: one child process per utterance, the text on its stdin.
#pragma once

#include <sys/types.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/SpeechSynthesizer.h"

namespace ZeltoPlatform {

/// Speaks with `espeak-ng -v <voice> -s <rate> -a <amplitude> --stdin`, found on PATH and started
/// with posix_spawnp (no shell); the text reaches it only on standard input, never as an
/// argument. No thread of ours runs while it speaks; a finished child is reaped at the next call
/// or on destruction, and stopping ends the child's process group (its pid). Without espeak-ng,
/// speaking logs once for the process and answers false.
class EspeakSpeech : public SpeechSynthesizer {
public:
    EspeakSpeech() = default;
    /// Stops the child still speaking.
    ~EspeakSpeech() override;

    void setVolume(float volume) override;
    float volume() const override;
    void setRate(float wordsPerMinute) override;
    float rate() const override;
    bool startSpeaking(const std::string& text) override;
    void stopSpeaking() override;
    bool isSpeaking() override;
    /// "zh-TW" when espeak-ng has its Mandarin voice "cmn" (asked once per synthesizer), else "en".
    std::string defaultVoiceLocale() override;

    /// The speaking child's pid; 0 when none is running.
    pid_t childPid();

private:
    void reapLocked();             // collects a finished child
    void stopLocked();             // ends and collects a running child
    std::string voiceLocked();     // "cmn" or "en"

    mutable std::mutex m_lock;
    float m_volume = 1.0f;
    float m_rate = 0;
    pid_t m_child = 0;
    std::optional<bool> m_hasMandarin;
};

}  // namespace ZeltoPlatform
