// Speech of a text with the default voice, and the factory that decides which backend speaks.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ZeltoPlatform {

/// A speech synthesizer. Speaking is asynchronous: startSpeaking returns at once. Safe to call
/// from more than one thread (the input menu starts speech on a thread of its own).
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    /// Volume from 0.0 (silent) to 1.0 (full); values outside are clamped. Default 1.0.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    /// Rate in words per minute; 0 or less keeps the voice's own. Default: the voice's own.
    virtual void setRate(float wordsPerMinute) = 0;
    virtual float rate() const = 0;
    /// Starts speaking the UTF-8 text, stopping what was being spoken. False when nothing could be
    /// started (no speech engine); an empty text speaks nothing and is true.
    virtual bool startSpeaking(const std::string& text) = 0;
    /// Stops speaking (at the next word boundary where the engine can; else at once).
    virtual void stopSpeaking() = 0;
    virtual bool isSpeaking() = 0;
    /// The locale of the default voice as a language tag ("zh-TW", "en").
    virtual std::string defaultVoiceLocale() = 0;

    using Factory = std::function<std::unique_ptr<SpeechSynthesizer>()>;
    /// A synthesizer with the default voice: the factory's when one is set, else an EspeakSpeech.
    static std::unique_ptr<SpeechSynthesizer> makeDefault();
    /// Sets the factory (tests and the terminal client); an empty one goes back to EspeakSpeech.
    static void setFactory(Factory factory);
};

}  // namespace ZeltoPlatform
