// Fonts by family, size and weight, found through fontconfig.
#pragma once

#include <optional>
#include <string>

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;

namespace ZeltoPlatform {

/// A font: a family name, a size in points and the bold flag.
struct Font {
    std::string family;
    double size = 0;
    bool bold = false;
    bool operator==(const Font& o) const { return family == o.family && size == o.size && bold == o.bold; }
    bool operator!=(const Font& o) const { return !(*this == o); }
};

/// The fonts installed for this process: a fontconfig configuration and the pango font map over
/// it, which the cairo canvas and the pango measurer draw and measure with.
class FontSystem {
public:
    /// The fonts of fontconfig's default configuration.
    static FontSystem& shared();
    /// The fonts of the given configuration (tests pass one that lacks some fonts); the system
    /// takes its own reference.
    explicit FontSystem(FcConfig* config);
    ~FontSystem();
    FontSystem(const FontSystem&) = delete;
    FontSystem& operator=(const FontSystem&) = delete;

    /// The system font size, in points.
    static constexpr double kSystemFontSize = 13;
    /// The family the system font prefers.
    static const char* const kPreferredFamily;  // "Noto Sans CJK TC"

    /// The system font of the size: kPreferredFamily when installed, else the family fontconfig
    /// gives for "sans-serif" (its default face), else "sans-serif" itself when there are no fonts.
    Font systemFont(double size) const;
    /// The font of that family, full name or PostScript name (case ignored) at the size, bold when
    /// the named face is; none when no installed font has the name.
    std::optional<Font> fontNamed(const std::string& name, double size) const;
    /// The bold member of the font's family; the font itself when the family has no bold face.
    Font boldMember(const Font& font) const;
    /// Whether an installed font has this family name (case ignored).
    bool hasFamily(const std::string& family) const;

    FcConfig* config() const { return m_config; }
    /// Pango's font map over this configuration, made on first use.
    PangoFontMap* pangoFontMap() const;

private:
    FcConfig* m_config;
    mutable PangoFontMap* m_fontMap = nullptr;
};

}  // namespace ZeltoPlatform
