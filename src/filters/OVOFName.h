// The output-filter identifiers shared by the filters and the host.
#pragma once

namespace OVOFName {
// Plain string constants that tell output filters apart; the filters' identifier() methods return
// them as std::string copies. Compare contents rather than pointers, and treat a changed spelling
// as a new identifier for whoever still holds the old one.
constexpr const char* NONE = "NONE";
constexpr const char* ConvSC2TC = "OVOFConvSC2TC";
constexpr const char* ConvTC2SC = "OVOFConvTC2SC";
constexpr const char* BpmfCode = "OVOFBpmfCode";
constexpr const char* TongYongCode = "OVOFTongYongCode";
constexpr const char* HanYuCode = "OVOFHanYuCode";
constexpr const char* BrailleCode = "OVOFBrailleCode";
constexpr const char* TCBpmfCode = "OVOFTCBpmfCode";
constexpr const char* TCTongYongCode = "OVOFTCTongYongCode";
constexpr const char* TCHanYuCode = "OVOFTCHanYuCode";
constexpr const char* TC2SCBpmfCode = "OVOFTC2SCBpmfCode";
constexpr const char* TC2SCTongYongCode = "OVOFTC2SCTongYongCode";
constexpr const char* TC2SCHanYuCode = "OVOFTC2SCHanYuCode";
}  // namespace OVOFName
