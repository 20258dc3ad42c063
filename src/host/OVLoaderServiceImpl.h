// The host's loader service: the beep, speech through the platform synthesizer, the locale and the
// factory of every framework key.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/VovuDezezev/OVLoaderService.h"

namespace ZeltoPlatform {
class SpeechSynthesizer;
}

namespace VovuDezezev {

class OVLoaderServiceImpl : public OVLoaderService {
public:
    /// Answers the current locale identifier (UTF-8); the module manager passes its own.
    using LocaleSource = std::function<std::string()>;

    /// Makes the synthesizer with the default voice at volume 1.0. An empty source answers "".
    explicit OVLoaderServiceImpl(LocaleSource localeSource);
    ~OVLoaderServiceImpl() override;
    OVLoaderServiceImpl(const OVLoaderServiceImpl&) = delete;
    OVLoaderServiceImpl& operator=(const OVLoaderServiceImpl&) = delete;

    /// The platform's system beep.
    void beep() override;
    /// Starts speaking the UTF-8 text and returns at once; nothing when no speech engine runs.
    void TTS(const std::string& text) override;
    std::string locale() const override;
    OVKey makeOVKey(OVKeyInterface::CommandType type) override;
    /// A printable ASCII code also gives the key its received text; other codes give none.
    OVKey makeOVKey(int keyCode, bool alt, bool opt, bool ctrl, bool shift, bool command,
                    bool capsLock, bool numLock, bool fullWidth, bool alphanumeric) override;
    /// The key code is the text's first byte when it is ASCII, else 0.
    OVKey makeOVKey(const std::string& receivedString, bool alt, bool opt, bool ctrl, bool shift,
                    bool command, bool capsLock, bool numLock, bool fullWidth,
                    bool alphanumeric) override;

private:
    LocaleSource m_localeSource;
    std::unique_ptr<ZeltoPlatform::SpeechSynthesizer> m_synthesizer;
};

}  // namespace VovuDezezev
