// The output filters: Traditional and Simplified conversion, Zhuyin annotation in three forms, Braille.
#pragma once

#include "framework/OVOutputFilter.h"

#include <string>
#include <vector>

/// Localized names by locale: "zh_TW" and "zh_CN" (ASCII case ignored), the English name otherwise.
class OVOutputFilterBase : public OVOutputFilter {
protected:
    static std::string pickName(const char* locale, const char* tw, const char* cn, const char* en);
};

class OVOFConvTC2SC : public OVOutputFilterBase {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    /// Each code point through vxTC2SCTable (a malformed byte passes unchanged); as many code
    /// points come out as go in.
    std::string process(const std::string& text) override;
};

class OVOFConvSC2TC : public OVOutputFilterBase {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    std::string process(const std::string& text) override;
};

class OVOFBpmfCode : public OVOutputFilterBase {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    /// The reading, or the text itself when the reading is blank.
    std::string process(const std::string& text) override;
};

class OVOFBrailleCode : public OVOutputFilterBase {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    std::string process(const std::string& text) override;
};

class OVOFTCBpmfCode : public OVOutputFilterBase {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    /// Every character followed by its syllable and a space.
    std::string process(const std::string& text) override;
};

class OVOFTC2SCBpmfCode : public OVOFConvTC2SC {
public:
    std::string identifier() const override;
    using OVOutputFilter::localizedName;
    std::string localizedName(const char* locale) const override;
    /// Every Simplified character followed by the syllable of the Traditional one and a space.
    std::string process(const std::string& text) override;
    bool annotate = true;
};

/// The filters the host creates, in the order its list holds them (the caller owns them).
std::vector<OVOutputFilter*> createOutputFilters();
