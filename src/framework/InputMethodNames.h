// The identifiers of the input methods, as the host registers them.
#pragma once

#include <string>

// Internal linkage on purpose: every source file that uses them holds its own copies.
namespace InputMethodNames {
static const std::string Bpmf_punctuation = "ZIROZozeziz-bpmf_punctuation";
static const std::string BPMFHalf = "ZIROZozeziz-bpmfhalf_punctuation";
static const std::string Hsu = "ZIROZozeziz-hsu";
static const std::string Cangjie = "ZIROZozeziz-cj";
static const std::string ZODOVerezud = "ZODOVerezud";
static const std::string Eten = "ZIROZozeziz-eten";
static const std::string Eten26 = "ZIROZozeziz-eten26";
static const std::string Pinyin = "ZIROZozeziz-pinyin_gcin";
static const std::string Tongyong = "ZIROZozeziz-tongyong_gcin";
static const std::string Simplex = "ZIROZozeziz-simplex";
}  // namespace InputMethodNames
