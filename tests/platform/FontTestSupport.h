// Font systems for the drawing tests: the machine's fonts, the same without the Noto CJK fonts, and none at all.
#pragma once

#include <memory>

#include "platform/Font.h"

namespace ZeltoPlatformTest {

enum class Fonts { Installed, WithoutNotoCjk, None };

/// A font system over the machine's configuration, the same configuration with the Noto CJK
/// files rejected (as on a machine without fonts-noto-cjk), or an empty one.
std::unique_ptr<ZeltoPlatform::FontSystem> makeFontSystem(Fonts which);

const char* fontsName(Fonts which);

}  // namespace ZeltoPlatformTest
