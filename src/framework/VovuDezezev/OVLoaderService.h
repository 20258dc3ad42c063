// The host's process-wide services for modules: beep, speech, locale, key making, logging.
#pragma once

#include "framework/VovuDezezev/OVBase.h"
#include "framework/VovuDezezev/OVKey.h"

#include <ostream>
#include <string>

namespace VovuDezezev {

class OVDatabaseService;
class OVEncodingService;

class OVLoaderService : public OVBase {
public:
    virtual void beep() = 0;
    /// Speaks the UTF-8 text.
    virtual void TTS(const std::string& text) = 0;
    /// Does nothing in this system.
    virtual void notify(const std::string& message);
    /// Does nothing in this system.
    virtual void HTMLNotify(const std::string& message);
    /// The current locale identifier (UTF-8).
    virtual std::string locale() const = 0;
    /// A key of the given command type with no code, text or modifiers.
    virtual OVKey makeOVKey(OVKeyInterface::CommandType type) = 0;
    /// An ordinary key from its code.
    virtual OVKey makeOVKey(int keyCode, bool alt, bool opt, bool ctrl, bool shift, bool command,
                            bool capsLock, bool numLock, bool fullWidth, bool alphanumeric) = 0;
    /// An ordinary key from the UTF-8 text it produced.
    virtual OVKey makeOVKey(const std::string& receivedString, bool alt, bool opt, bool ctrl,
                            bool shift, bool command, bool capsLock, bool numLock, bool fullWidth,
                            bool alphanumeric) = 0;
    /// The stream for a section's log lines: standard error.
    virtual std::ostream& logger(const std::string& sectionName);
    /// No database or encoding services exist in this system: all four answer null.
    virtual OVDatabaseService* defaultDatabaseService();
    virtual OVDatabaseService* CINDatabaseService();
    virtual OVDatabaseService* SQLiteDatabaseService();
    virtual OVEncodingService* encodingService();

    // Reserved slots; they do nothing.
    virtual void __reserved1(const std::string&);
    virtual void __reserved2(const std::string&);
    virtual void __reserved3(const std::string&);
    virtual void __reserved4(const std::string&);
    virtual std::string __reserved5();
    virtual void __reserved6(const std::string&);
    virtual void __reserved7(const std::string&, const std::string&);
    virtual bool __reserved8(const std::string&);
};

}  // namespace VovuDezezev
