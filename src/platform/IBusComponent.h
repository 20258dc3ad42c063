// The IBus component of the input method: its name, its one engine and the command that starts it.
#pragma once

#include <string>

typedef struct _IBusComponent IBusComponent;

namespace ZeltoPlatform {

/// What the IBus daemon is told of the input method, at registration and in its component file.
struct IBusComponentInfo {
    std::string componentName = "org.freedesktop.IBus.ZELTO10";  ///< also the bus name the engine takes
    std::string engineName = "zelto10";
    std::string longName = "ZELTO10";
    std::string description = "Traditional Chinese input method (Zhuyin, Pinyin, Cangjie, Simplex)";
    std::string language = "zh_TW";
    std::string license = "see the ZELTO10 README";
    std::string author = "ZELTO10";
    std::string layout = "us";
    std::string symbol = "中";
    std::string version = "0.1";
    std::string exec;  ///< the command line that starts the engine; "" when it is started by hand
};

/// A new component of the info with its engine; the caller owns it (g_object_unref).
IBusComponent* newIBusComponent(const IBusComponentInfo& info);
/// The component file's XML, as IBus reads it from its component folder.
std::string ibusComponentXml(const IBusComponentInfo& info);

}  // namespace ZeltoPlatform
