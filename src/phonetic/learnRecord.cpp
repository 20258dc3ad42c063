// Byte form of learned records.
#include "phonetic/learnRecord.h"

#include "phonetic/EngineBytes.h"

// Converts learned records to and from their 18 bytes one field at a time, low byte first. The
// casts keep the sign of the score: -1 is written as 0xFF and read back as -1.
void learnRecord::toBytes(std::uint8_t* out) const {
    out[0] = static_cast<std::uint8_t>(score);
    out[1] = flags;
    for (int i = 0; i < 4; ++i) {
        writeLE16(out + 2 + 2 * i, codes[i]);
        writeLE16(out + 10 + 2 * i, chars[i]);
    }
}

learnRecord learnRecord::fromBytes(const std::uint8_t* in) {
    learnRecord r{};
    r.score = static_cast<std::int8_t>(in[0]);
    r.flags = in[1];
    for (int i = 0; i < 4; ++i) {
        r.codes[i] = readLE16(in + 2 + 2 * i);
        r.chars[i] = readLE16(in + 10 + 2 * i);
    }
    return r;
}
