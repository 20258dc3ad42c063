// Fonts by family, size and weight, found through fontconfig.
#include "platform/Font.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <memory>

namespace ZeltoPlatform {

// Looks fonts up in one fontconfig configuration and hands them out as family, size and bold flag.
// Name lookups go through facesWith, which lists installed faces, while systemFont falls back to
// fontconfig's best match when the preferred family is absent. The pango font map is given the
// same configuration, so names resolved here and text laid out there draw on the same fonts.
const char* const FontSystem::kPreferredFamily = "Noto Sans CJK TC";

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

const FcChar8* fc(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

// Installed faces whose property (family, full name or PostScript name) is the name, case ignored.
FontSetPtr facesWith(FcConfig* config, const char* property, const std::string& name) {
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), property, fc(name));
    // The listed faces carry just these properties, so a helper that reads another one needs it
    // added here.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, nullptr);
    FontSetPtr set(FcFontList(config, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    return set;
}

std::string firstFamily(FcPattern* face) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(face, FC_FAMILY, 0, &family) != FcResultMatch || family == nullptr) return std::string();
    return reinterpret_cast<const char*>(family);
}

// A face that states no integer weight counts as not bold, and so does a semibold one, which lies
// below FC_WEIGHT_BOLD.
bool isBold(FcPattern* face) {
    int weight = FC_WEIGHT_REGULAR;
    return FcPatternGetInteger(face, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
}

}  // namespace

FontSystem& FontSystem::shared() {
    static FontSystem fonts(FcConfigGetCurrent());
    return fonts;
}

// The reference taken here is the one the destructor gives back through FcConfigDestroy, so the
// caller keeps its own.
FontSystem::FontSystem(FcConfig* config) : m_config(config) { FcConfigReference(m_config); }

FontSystem::~FontSystem() {
    if (m_fontMap != nullptr) g_object_unref(m_fontMap);
    FcConfigDestroy(m_config);
}

bool FontSystem::hasFamily(const std::string& family) const {
    if (family.empty()) return false;
    FontSetPtr set = facesWith(m_config, FC_FAMILY, family);
    return set != nullptr && set->nfont > 0;
}

Font FontSystem::systemFont(double size) const {
    if (hasFamily(kPreferredFamily)) return Font{kPreferredFamily, size, false};
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    // FcFontMatch expects both substitutions first: the configuration's rules expand the generic
    // name, then the defaults fill in what is still unset.
    FcConfigSubstitute(m_config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(m_config, pattern.get(), &result));
    std::string family = match != nullptr ? firstFamily(match.get()) : std::string();
    // With no font installed at all the generic name still lets pango fall back.
    if (family.empty() || !hasFamily(family)) family = "sans-serif";
    return Font{family, size, false};
}

std::optional<Font> FontSystem::fontNamed(const std::string& name, double size) const {
    if (name.empty()) return std::nullopt;
    for (const char* property : {FC_FAMILY, FC_FULLNAME, FC_POSTSCRIPT_NAME}) {
        FontSetPtr set = facesWith(m_config, property, name);
        if (set == nullptr || set->nfont == 0) continue;
        FcPattern* face = set->fonts[0];
        const bool familyName = property == std::string(FC_FAMILY);
        std::string family = familyName ? name : firstFamily(face);
        if (family.empty()) continue;
        if (familyName) {
            // Keep the installed spelling of the family.
            const std::string installed = firstFamily(face);
            // Asking for "noto sans" yields "Noto Sans" when that is the installed spelling; if
            // the face's first family is a different name, the requested one stays.
            if (!installed.empty() && FcStrCmpIgnoreCase(fc(installed), fc(name)) == 0) family = installed;
        }
        // A family name covers faces of several weights, so it gives a plain font; a full or
        // PostScript name takes its weight from the face found.
        return Font{family, size, !familyName && isBold(face)};
    }
    return std::nullopt;
}

Font FontSystem::boldMember(const Font& font) const {
    FontSetPtr set = facesWith(m_config, FC_FAMILY, font.family);
    if (set != nullptr)
        for (int i = 0; i < set->nfont; ++i)
            if (isBold(set->fonts[i])) return Font{font.family, font.size, true};
    return font;
}

PangoFontMap* FontSystem::pangoFontMap() const {
    if (m_fontMap == nullptr) {
        // The FreeType type gives a fontconfig-based map, which can take the configuration; it is
        // created once and released by the destructor.
        m_fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (m_fontMap != nullptr && PANGO_IS_FC_FONT_MAP(m_fontMap))
            pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m_fontMap), m_config);
    }
    return m_fontMap;
}

}  // namespace ZeltoPlatform
