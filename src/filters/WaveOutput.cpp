// Wave files of speech: the header, pauses, echo and volume, numbered files and their merge.
#include "filters/WaveOutput.h"

#include "filters/ConversionPipeline.h"
#include "filters/ZTVOCSpeech.h"
#include "filters/txtData.h"
#include "phonetic/EngineBytes.h"
#include "phonetic/PhoneticCode.h"
#include "util/AVFolder.h"

#include <cstring>
#include <vector>

namespace S2P {

// Turns voice units into 8-bit mono sound at 8000 samples a second and stores it in wave files.
// zeltoPlay looks up each unit's recording through getVoiceName and WhereIs, joins recordings and
// pauses into batches, applies echo and volume, and passes each batch to a sink. wavData2File
// writes a header with size 0 first and corrects it in close, so a file is complete only after
// closing; MergeWav joins numbered files into one. The ZTVOC_ functions feed text or a file
// through txtData and share one default output name.
std::string wavHeader(std::uint32_t dataSize) {
    std::string h = "RIFF";
    appendLE32(h, dataSize + 38);
    h += "WAVEfmt ";
    appendLE32(h, 18);
    appendLE16(h, 1);
    appendLE16(h, 1);
    appendLE32(h, 8000);
    appendLE32(h, 8000);
    appendLE16(h, 1);
    appendLE16(h, 8);
    appendLE16(h, 0);
    h += "data";
    appendLE32(h, dataSize);
    return h;
}

// Builds a five-letter name in which '@' stands for an absent part. Code 0 is accepted only when
// the unit's text starts with 'x' and then serves as the name itself. False means that the unit
// has no name, and zeltoPlay skips it.
bool getVoiceName(const voiceUnit& unit, char name[6]) {
    std::memcpy(name, "@@@@@", 6);
    const std::uint16_t code = unit.pcode();
    if (code == 0) {
        if (unit.text[0] != 'x') return false;
        std::memcpy(name, unit.text, 5);
        name[5] = '\0';
        return true;
    }
    // The code packs initial, medial, final and tone in 5, 2, 4 and 3 bits. For example 520 is
    // initial 1, final 1 and tone 0, which gives "0@o1f".
    const int initial = (code >> 9) & 31, medial = (code >> 7) & 3, final = (code >> 3) & 15, tone = code & 7;
    if (initial > 22 || tone > 4 || final > 13) return false;
    name[0] = "@0123456789abcdefghijk@"[initial];
    if (medial) name[1] = static_cast<char>('l' + medial - 1);
    // Finals 1 to 12 use the letters 'o' to 'z'; 13 would run past 'z' and takes '#'.
    if (final) name[2] = final == 13 ? '#' : static_cast<char>('o' + final - 1);
    name[3] = "12340"[tone];
    name[4] = 'f';
    return true;
}

// Binary search over 10-byte records that must ascend by their first five bytes in memcmp order.
// An empty index gives -9999 like a missing key, so callers test for a negative result.
int WhereIs(const std::string& index, const char* key) {
    int lo = 0, hi = static_cast<int>(index.size() / 10) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = std::memcmp(index.data() + 10 * mid, key, 5);
        if (c == 0) return mid;
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return -9999;
}

// Length of the silence after a sound. At rest 10 and frequency 50, d is 35 and p is 350, which
// gives 3 * 176 = 528 bytes, or 66 ms. A p between -99 and 99 would round to no silence at all;
// before a pause or the end of a batch it becomes 2992 bytes, or 374 ms.
std::size_t pauseBytes(int rest, int frequency, bool nextIsPauseOrEnd) {
    const int d = (50 - frequency) * 70 / 150 + 35;
    const int p = rest * d;
    if (nextIsPauseOrEnd && p >= -99 && p <= 99) return 2992;
    const int bytes = (p / 100) * 176;
    return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

namespace {
std::uint8_t clampSample(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
}  // namespace

void echoWavData(std::uint8_t* s, std::size_t n, int echo) {
    if (echo <= 0 || n == 0) return;
    // The delayed samples must come from the untouched sound; read from s, they would already
    // carry echo and feed it back.
    const std::vector<std::uint8_t> original(s, s + n);
    const int distances[] = {0, 30, 60, 90};
    const int divisors[] = {4, 8, 16, 32};
    for (std::size_t i = 0; i < n; ++i) {
        // Half the sample plus the quarter added at distance 0 makes three quarters, and the final
        // 5/4 brings it to 15/16. With no earlier sound, 228 lies 100 above the middle, gives 93
        // and ends as 221.
        double v = (original[i] - 128) / 2.0;
        for (int k = 0; k < 4; ++k) {
            const std::size_t back = static_cast<std::size_t>(echo) * static_cast<std::size_t>(distances[k]);
            if (back <= i) v += (original[i - back] - 128) / static_cast<double>(divisors[k]);
        }
        s[i] = clampSample(128 + static_cast<int>(v * 5 / 4));
    }
}

void volumeWavData(std::uint8_t* s, std::size_t n, int zoom) {
    // The zoom counts in tenths around the silent level 128: 10 changes nothing, 15 turns 200 into
    // 236, and 20 drives 228 to the limit of 255.
    for (std::size_t i = 0; i < n; ++i) s[i] = clampSample(128 + (s[i] - 128) * zoom / 10);
}

// Works in two passes, first the play list, then the batches. Units without a name or a recording
// in the index are left out and do not make the call fail; false means that the sink refused a
// batch.
bool zeltoPlay(const voiceUnit* units, short n, const WaveSink& sink) {
    const SpeechParameters& p = ZTVOC_speechParameters();
    const std::string& index = ZTVOC_voiceIndex();
    std::FILE* recordings = ZTVOC_recordings();
    struct Entry {
        int voice;  // a record of the index, or -2 for a pause
        bool wordStart;
    };
    std::vector<Entry> list;
    for (short i = 0; i < n && list.size() < kPlayListSize; ++i) {
        const bool wordStart = units[i].link() == Link::Alone || units[i].link() == Link::First;
        if (isSymbolPcode(units[i].pcode())) {
            // A pause counts as a word start, so a full batch may end before it.
            list.push_back({-2, true});
            continue;
        }
        char name[6];
        if (!getVoiceName(units[i], name)) continue;
        // The key is the voice type and the first four letters of the name; it has no closing
        // zero, as WhereIs compares exactly five bytes.
        const char key[5] = {p.voiceType, name[0], name[1], name[2], name[3]};
        const int at = WhereIs(index, key);
        if (at >= 0) list.push_back({at, wordStart});
    }
    const std::size_t records = index.size() / 10;
    const auto* indexBytes = reinterpret_cast<const std::uint8_t*>(index.data());
    long fileEnd = 0;
    if (recordings && std::fseek(recordings, 0, SEEK_END) == 0) fileEnd = std::ftell(recordings);
    auto recording = [&](std::size_t r) {
        const long start = static_cast<long>(readLE32(indexBytes + 10 * r + 6));
        // The index stores only starts, so a recording ends where the next record's begins, and
        // the last one at the end of the file.
        const long end = r + 1 < records ? static_cast<long>(readLE32(indexBytes + 10 * (r + 1) + 6)) : fileEnd;
        std::string bytes;
        if (recordings && end > start && start >= 0 && std::fseek(recordings, start, SEEK_SET) == 0) {
            // The percentage cuts off the tail: 4000 bytes at 80 leave 3200. After a short read
            // the string shrinks to what came in.
            bytes.assign(static_cast<std::size_t>((end - start) * p.percentOfWavLen / 100), '\0');
            bytes.resize(std::fread(&bytes[0], 1, bytes.size(), recordings));
        }
        return bytes;
    };
    std::size_t k = 0;
    while (k < list.size()) {
        // One batch: at most 30 entries, or on to the end of the word under way, within the buffer.
        std::string batch;
        std::size_t taken = 0;
        while (k < list.size() && (taken < kBatchEntries || !list[k].wordStart)) {
            // The silence is as long as the farthest echo distance, 90 times the echo setting, so
            // the echo of the sound before it can run out. With echo 0 it is empty.
            std::string sound = list[k].voice == -2 ? std::string(static_cast<std::size_t>(p.echo) * 90, static_cast<char>(128))
                                                    : recording(static_cast<std::size_t>(list[k].voice));
            const bool last = k + 1 == list.size();
            // Foretells the loop's own stop condition for the next entry, hence taken + 1; change
            // both together.
            const bool batchEnds = k + 1 < list.size() && taken + 1 >= kBatchEntries && list[k + 1].wordStart;
            if (list[k].voice != -2 && !last)
                sound.append(pauseBytes(p.rest, p.frequency, batchEnds || list[k + 1].voice == -2), static_cast<char>(128));
            if (batch.size() + sound.size() > kWaveBufferSize) {
                // The entry is not consumed and opens the next batch. A sound too long for an
                // empty buffer is cut instead, since otherwise k would never advance.
                if (taken > 0) break;
                sound.resize(kWaveBufferSize);
            }
            batch += sound;
            ++taken;
            ++k;
        }
        if (batch.empty()) continue;
        auto* s = reinterpret_cast<std::uint8_t*>(&batch[0]);
        // Each batch is treated alone, so no echo carries over from the batch before.
        if (p.echo) echoWavData(s, batch.size(), p.echo);
        volumeWavData(s, batch.size(), p.volumeZoom);
        if (!sink(s, batch.size())) return false;
    }
    return true;
}

// The result of closing is lost here; call close directly to learn whether the file was completed.
wavData2File::~wavData2File() { close(); }

bool wavData2File::create(const std::string& path) {
    close();
    m_file = std::fopen(path.c_str(), "wb");
    m_size = 0;
    if (!m_file) return false;
    const std::string h = wavHeader(0);
    return std::fwrite(h.data(), 1, h.size(), m_file) == h.size();
}

bool wavData2File::output(const std::uint8_t* samples, std::size_t n) {
    if (!m_file) return false;
    m_size += static_cast<std::uint32_t>(n);
    return n == 0 || std::fwrite(samples, 1, n, m_file) == n;
}

bool wavData2File::close() {
    if (!m_file) return true;
    const std::string h = wavHeader(m_size);
    bool ok = std::fseek(m_file, 0, SEEK_SET) == 0 && std::fwrite(h.data(), 1, h.size(), m_file) == h.size();
    // fclose stands first so that it runs even after a failed header write; its result counts
    // because buffered samples may reach the disk only now.
    ok = std::fclose(m_file) == 0 && ok;
    m_file = nullptr;
    return ok;
}

std::string numberedWavName(const std::string& name, int index) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%03d", index);
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/c" with 0 gives "/a.b/c-000", while
    // "/a/b.wav" with 3 gives "/a/b-003.wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

bool MergeWav(int count, const std::string& name) {
    if (count < 1) return false;
    if (count == 1) {
        // Some platforms do not rename onto an existing file, so the old target goes first.
        std::remove(name.c_str());
        return std::rename(numberedWavName(name, 0).c_str(), name.c_str()) == 0;
    }
    // The parts are collected in memory before the target is opened, so a missing or too short
    // part leaves the target and the parts as they were.
    std::string merged;
    for (int i = 0; i < count; ++i) {
        std::FILE* f = std::fopen(numberedWavName(name, i).c_str(), "rb");
        if (!f) return false;
        std::string bytes;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) bytes.append(buffer, n);
        std::fclose(f);
        if (bytes.size() < kWavHeaderSize) return false;
        if (i == 0) merged = bytes.substr(0, kWavHeaderSize);
        std::size_t size = readLE32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 42);
        // The stored size is limited to the bytes present, and anything after the sound data is
        // left out.
        if (size > bytes.size() - kWavHeaderSize) size = bytes.size() - kWavHeaderSize;
        merged.append(bytes, kWavHeaderSize, size);
    }
    auto* header = reinterpret_cast<std::uint8_t*>(&merged[0]);
    // The first part's header is reused with new sizes: parts of 1000 and 500 samples behind a
    // 46-byte header make 1546 bytes, stored as 1538 here and 1500 below.
    writeLE32(header + 4, static_cast<std::uint32_t>(merged.size() - 8));
    writeLE32(header + 42, static_cast<std::uint32_t>(merged.size() - kWavHeaderSize));
    std::FILE* out = std::fopen(name.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(merged.data(), 1, merged.size(), out) == merged.size();
    if (std::fclose(out) != 0 || !ok) return false;
    // The parts go only after the merged file has been written and closed without error.
    for (int i = 0; i < count; ++i) std::remove(numberedWavName(name, i).c_str());
    return true;
}

}  // namespace S2P

namespace {

std::string& outputName() {
    static std::string name;
    return name;
}

std::string defaultWavName() { return AVFolder::getInstance()->userDataDir().toU8() + "/ZtTTS001.Wav"; }

}  // namespace

// Null or an empty name brings back the default.
void ZTVOC_setOutputWavName(const char* name) { outputName() = name && *name ? name : defaultWavName(); }

const std::string& ZTVOC_outputWavName() {
    if (outputName().empty()) outputName() = defaultWavName();
    return outputName();
}

long ZTVOC_text2Wav(const char* text, const char* wavName) {
    S2P::txtData speech(wavName ? wavName : ZTVOC_outputWavName());
    std::string big5(text ? text : "");
    if (big5.size() > 4096) big5.resize(4096);
    // finish runs only if parsing succeeded. The assignment both records the error and returns it.
    if (!speech.parsing(big5) || !speech.finish()) return S2P::engineErrorCode() = -18;
    return 0;  // this call's result: an earlier failure or a missing voice index is no failure of it
}

long ZTVOC_file2Wav(const char* path, const char* wavName) {
    std::FILE* in = path ? std::fopen(path, "rb") : nullptr;
    if (!in) return S2P::engineErrorCode() = -17;
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, in)) text.append(buffer, n);
    std::fclose(in);
    S2P::txtData speech(wavName ? wavName : ZTVOC_outputWavName());
    // The lines all go to one txtData, so they share one output, and finish comes once after the
    // last. The first line that fails ends the call.
    for (const std::string& line : S2P::txtData::fileLines(text))
        if (!speech.parsing(line)) return S2P::engineErrorCode() = -18;
    if (!speech.finish()) return S2P::engineErrorCode() = -18;
    return 0;
}
