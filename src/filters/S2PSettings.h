// The switches of the text-to-phonetic engine that the flat interface sets and the analysis reads.
#pragma once

namespace S2P {

struct EngineSettings {
    short toneChange = -1;   ///< third tone before a third tone read as second: 1 on, 0 off, -1 not chosen
    long numberTwo = 1;      ///< 2: 二 before 千 百 and at the head of a group unit reads 兩
    long digitReading = 0;   ///< number mode at the start of a sentence
    /// Whether the tone change is on (not chosen counts as off).
    bool toneChangeOn() const { return toneChange == 1; }
};

/// The process-wide switches.
EngineSettings& settings();

}  // namespace S2P
