// Where the tests find zelto10-term and the bundle it types over.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Bundle.h"

namespace ZeltoTermTest {

/// <build>/tools/term/zelto10-term beside this test program's <build>/tests; "" when not built.
inline std::string termProgram()
{
    const std::string self = ZeltoPlatform::executablePath();
    const std::string program = self.substr(0, self.rfind('/')) + "/../tools/term/zelto10-term";
    return ::access(program.c_str(), X_OK) == 0 ? program : "";
}

/// Why the program cannot run over the installed data; "" when it can.
inline std::string whyNotRunnable(const std::string& program)
{
    if (program.empty()) return "zelto10-term is not built";
    if (!std::filesystem::exists(ZeltoPlatform::bundleContentsFolder() + "/Modules/ZIROZozeziz/imtables.db"))
        return "the data build laid out no bundle";
    return "";
}

}  // namespace ZeltoTermTest
