// Font systems for the drawing tests: the machine's fonts, the same without the Noto CJK fonts, and none at all.
#include "platform/FontTestSupport.h"

#include <fontconfig/fontconfig.h>

namespace ZeltoPlatformTest {

std::unique_ptr<ZeltoPlatform::FontSystem> makeFontSystem(Fonts which) {
    FcConfig* config = FcConfigCreate();
    if (which != Fonts::None) {
        std::string xml =
            "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>"
            "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>";
        if (which == Fonts::WithoutNotoCjk)
            xml += "<selectfont><rejectfont><glob>*NotoSansCJK*</glob><glob>*NotoSerifCJK*</glob></rejectfont></selectfont>";
        xml += "</fontconfig>";
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
    }
    FcConfigBuildFonts(config);
    auto fonts = std::make_unique<ZeltoPlatform::FontSystem>(config);
    FcConfigDestroy(config);  // the font system holds its own reference
    return fonts;
}

const char* fontsName(Fonts which) {
    switch (which) {
    case Fonts::Installed: return "Installed";
    case Fonts::WithoutNotoCjk: return "WithoutNotoCjk";
    case Fonts::None: return "None";
    }
    return "?";
}

}  // namespace ZeltoPlatformTest
