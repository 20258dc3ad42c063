// Which synthesizer speaks: a factory a test or driver sets, else espeak-ng.
#include "platform/SpeechSynthesizer.h"

#include <mutex>

#include "platform/EspeakSpeech.h"

namespace ZeltoPlatform {

namespace {

std::mutex g_factoryLock;
SpeechSynthesizer::Factory& factory() {
    static SpeechSynthesizer::Factory f;
    return f;
}

}  // namespace

std::unique_ptr<SpeechSynthesizer> SpeechSynthesizer::makeDefault() {
    Factory f;
    {
        std::lock_guard<std::mutex> guard(g_factoryLock);
        f = factory();
    }
    if (f) return f();
    return std::make_unique<EspeakSpeech>();
}

void SpeechSynthesizer::setFactory(Factory f) {
    std::lock_guard<std::mutex> guard(g_factoryLock);
    factory() = std::move(f);
}

}  // namespace ZeltoPlatform
