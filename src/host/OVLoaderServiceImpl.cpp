// The host's loader service over the platform's beep and speech synthesizer.
#include "host/OVLoaderServiceImpl.h"

#include "framework/VovuDezezev/OVConcreteKeyImpl.h"
#include "platform/SpeechSynthesizer.h"
#include "platform/SystemServices.h"

namespace VovuDezezev {

// Gives modules the host's beep, speech, locale and keys. The synthesizer is made once here and
// may be null, which turns speech into a no-op, while the locale source is kept and asked again at
// each locale() call, so a changed locale is seen without rebuilding the service.
OVLoaderServiceImpl::OVLoaderServiceImpl(LocaleSource localeSource)
    : m_localeSource(std::move(localeSource)),
      m_synthesizer(ZeltoPlatform::SpeechSynthesizer::makeDefault())
{
    if (m_synthesizer) m_synthesizer->setVolume(1.0f);
}

OVLoaderServiceImpl::~OVLoaderServiceImpl() = default;

void OVLoaderServiceImpl::beep()
{
    ZeltoPlatform::beep();
}

void OVLoaderServiceImpl::TTS(const std::string& text)
{
    if (m_synthesizer) m_synthesizer->startSpeaking(text);
}

std::string OVLoaderServiceImpl::locale() const
{
    // The source is tested first because calling an empty std::function throws.
    return m_localeSource ? m_localeSource() : std::string();
}

OVKey OVLoaderServiceImpl::makeOVKey(OVKeyInterface::CommandType type)
{
    // The one factory that sets a command type; the two below build keys marked Ordinary.
    return OVKey(new OVConcreteKeyImpl(type));
}

OVKey OVLoaderServiceImpl::makeOVKey(int keyCode, bool alt, bool opt, bool ctrl, bool shift,
                                     bool command, bool capsLock, bool numLock, bool fullWidth,
                                     bool alphanumeric)
{
    return OVKey(new OVConcreteKeyImpl(keyCode, alt, opt, ctrl, shift, command, capsLock, numLock,
                                       fullWidth, alphanumeric, OVKeyInterface::Ordinary));
}

OVKey OVLoaderServiceImpl::makeOVKey(const std::string& receivedString, bool alt, bool opt,
                                     bool ctrl, bool shift, bool command, bool capsLock,
                                     bool numLock, bool fullWidth, bool alphanumeric)
{
    // Same argument order as the key-code overload, with text first: the flags are all bool, so a
    // swapped pair compiles silently.
    return OVKey(new OVConcreteKeyImpl(receivedString, alt, opt, ctrl, shift, command, capsLock,
                                       numLock, fullWidth, alphanumeric, OVKeyInterface::Ordinary));
}

}  // namespace VovuDezezev
