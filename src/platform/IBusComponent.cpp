// The component built with libibus's own objects, so the registration and the file say the same.
#include "platform/IBusComponent.h"

#include <ibus.h>

namespace ZeltoPlatform {

IBusComponent* newIBusComponent(const IBusComponentInfo& info)
{
    IBusComponent* component = ibus_component_new_varargs(
        "name", info.componentName.c_str(), "description", info.description.c_str(), "version",
        info.version.c_str(), "license", info.license.c_str(), "author", info.author.c_str(), "homepage", "",
        "command-line", info.exec.c_str(), "textdomain", "zelto10", nullptr);
    IBusEngineDesc* engine = ibus_engine_desc_new_varargs(
        "name", info.engineName.c_str(), "longname", info.longName.c_str(), "description", info.description.c_str(),
        "language", info.language.c_str(), "license", info.license.c_str(), "author", info.author.c_str(), "icon", "",
        "layout", info.layout.c_str(), "symbol", info.symbol.c_str(), "rank", 0, nullptr);
    ibus_component_add_engine(component, engine);
    // libibus objects start floating: the caller gets a plain reference.
    g_object_ref_sink(component);
    return component;
}

std::string ibusComponentXml(const IBusComponentInfo& info)
{
    IBusComponent* component = newIBusComponent(info);
    GString* xml = g_string_new("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
    ibus_component_output(component, xml, 0);
    std::string text(xml->str, xml->len);
    text += '\n';
    g_string_free(xml, TRUE);
    g_object_unref(component);
    return text;
}

}  // namespace ZeltoPlatform
