// The recording synthesizer: every request kept, nothing spoken.
#include "platform/RecordingSpeech.h"

#include <algorithm>


namespace ZeltoPlatform {

// Stands in for a real synthesizer by storing settings and requests under one mutex, so calls may
// come from different threads. Volume is clamped to 0 to 1, so 1.5 is kept as 1. Speaking is just
// a flag, raised by a request and lowered by a stop or by finish().
void RecordingSpeech::setVolume(float volume) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_volume = std::clamp(volume, 0.0f, 1.0f);
}

float RecordingSpeech::volume() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_volume;
}

void RecordingSpeech::setRate(float wordsPerMinute) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_rate = wordsPerMinute > 0 ? wordsPerMinute : 0;
}

float RecordingSpeech::rate() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_rate;
}

bool RecordingSpeech::startSpeaking(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The settings are copied in, so later changes do not alter earlier records.
    m_utterances.push_back(Utterance{text, m_volume, m_rate});
    // Empty text is recorded and accepted but ends any speaking state.
    m_speaking = !text.empty();
    return true;
}

void RecordingSpeech::stopSpeaking() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Counted even when nothing is being spoken; finish() leaves the count alone.
    ++m_stops;
    m_speaking = false;
}

bool RecordingSpeech::isSpeaking() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_speaking;
}

void RecordingSpeech::finish() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_speaking = false;
}

std::vector<RecordingSpeech::Utterance> RecordingSpeech::utterances() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_utterances;
}

int RecordingSpeech::stopCount() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stops;
}

}  // namespace ZeltoPlatform
