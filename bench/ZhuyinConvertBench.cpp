// Benchmark of typing Zhuyin lines of 4, 12 and 24 syllables through the adapter and bridge, with the loaded engine's memory.
//
// Tables: the installed "PhTab" folder when its tables load (ZELTO_BENCH_TABLES names another);
// otherwise a synthetic set of 400 syllables and 8,800 words written with the engine's writers.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "ZhuyinTyping.h"
#include "phonetic/EngineTableWriters.h"
#include "phonetic/PhoneticCode.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "util/AVUtf8.h"

namespace {

// A sentence of common words, for installed tables.
const char* const kSentence[] = {"ㄨㄛˇ", "ㄇㄣ˙", "ㄐㄧㄣ", "ㄊㄧㄢ", "ㄑㄩˋ", "ㄊㄞˊ", "ㄅㄟˇ", "ㄕˋ",
                                 "ㄎㄢˋ", "ㄉㄧㄢˋ", "ㄧㄥˇ", "ㄖㄢˊ", "ㄏㄡˋ", "ㄧ", "ㄑㄧˇ", "ㄔ",
                                 "ㄨㄢˇ", "ㄈㄢˋ", "ㄨㄛˇ", "ㄐㄩㄝˊ", "ㄉㄜ˙", "ㄏㄣˇ", "ㄎㄞ", "ㄒㄧㄣ"};
// The benchmark arguments are looked up in this list. An entry may not exceed 24, because the
// installed-table lines are copied from the start of kSentence.
constexpr int kLineLengths[] = {4, 12, 24};

// Resident memory of the process in KiB.
long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    // The second field of statm counts pages, so it is scaled by the page size: with 4096-byte
    // pages, 2,500 pages are 10,000 KiB. An unreadable file leaves 0.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB. It is the highest value of the whole process so far and does not
    // fall when memory is freed.
    return usage.ru_maxrss;
}

// A deterministic generator for the synthetic tables and lines.
class Lcg {
public:
    unsigned next(unsigned bound) {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Dropping the low 33 bits leaves 31 bits of the state, reduced to 0 up to bound - 1. The
        // bound must not be zero.
        return static_cast<unsigned>((m_state >> 33) % bound);
    }

private:
    unsigned long long m_state = 20240611;
};

std::string zhuyinOf(std::uint16_t code) {
    char text[kPcodeStrSize];
    // The engine's text for a code is Big5, while the lines to be typed are UTF-8.
    return B5ToU8(pcode2str14(code, text));
}

// Writes a synthetic table set into folder; the syllable codes of its words go to words.
bool writeSyntheticTables(const std::string& folder, std::vector<std::vector<std::uint16_t>>& words) {
    SamePhoneticModel p2b;
    p2b.stamp = 20240611;
    std::uint16_t lead = 0xA4, trail = 0x40;
    // Hands out successive two-byte characters with the lead byte in the low half, so the first
    // value is 0x40A4. The trail byte runs from 0x40 to 0x7E and from 0xA1 to 0xFE, 157 values,
    // before the lead byte steps. The 3,200 characters needed therefore use lead bytes 0xA4 to
    // 0xB8, and none repeats.
    auto nextBig5 = [&]() {
        const std::uint16_t value = static_cast<std::uint16_t>(lead | (trail << 8));
        trail = trail == 0x7E ? 0xA1 : trail == 0xFE ? 0x40 : static_cast<std::uint16_t>(trail + 1);
        if (trail == 0x40) ++lead;
        return value;
    };
    // The limit stands in all three loops so that reaching 400 ends them together. One initial
    // gives 13 × 5 = 65 codes, so six initials are used up and the seventh gives the last ten.
    for (std::uint16_t initial = 1; initial <= 21 && p2b.entries.size() < 400; ++initial)
        for (std::uint16_t final = 1; final <= 13 && p2b.entries.size() < 400; ++final)
            for (std::uint16_t tone = 0; tone <= 4 && p2b.entries.size() < 400; ++tone) {
                SamePhoneticEntry e;
                // The tone takes the low three bits, the final starts at bit 3 and the initial at
                // bit 9: initial 2, final 3 and tone 4 give 1024 + 24 + 4 = 1052.
                e.code = static_cast<std::uint16_t>(initial << 9 | final << 3 | tone);
                // Each syllable gets eight characters of its own, and only the first carries the
                // flag.
                for (int k = 0; k < 8; ++k) e.chars.push_back(SamePhoneticChar{nextBig5(), k == 0});
                p2b.entries.push_back(e);
            }

    // The dictionary first gets each of the 3,200 characters as a one-syllable word, then the
    // 8,800 longer words.
    MainDictionaryModel zelto;
    for (const SamePhoneticEntry& e : p2b.entries)
        for (const SamePhoneticChar& c : e.chars) zelto.words.push_back(MainDictionaryWord{{e.code}, {c.big5}, 0, 0, {}, 0, {}});
    Lcg random;
    std::set<std::vector<std::uint16_t>> seen;
    const std::pair<int, int> groups[] = {{2, 6000}, {3, 2000}, {4, 800}};
    for (const auto& group : groups) {
        for (int made = 0; made < group.second;) {
            MainDictionaryWord w;
            for (int s = 0; s < group.first; ++s) {
                const SamePhoneticEntry& e = p2b.entries[random.next(static_cast<unsigned>(p2b.entries.size()))];
                w.codes.push_back(e.code);
                w.chars.push_back(e.chars[random.next(8)].big5);
            }
            // The key joins codes and characters, so words that sound alike but are written
            // differently both stay. An exact repeat is drawn again without counting, which keeps
            // the group sizes exact.
            std::vector<std::uint16_t> key = w.codes;
            key.insert(key.end(), w.chars.begin(), w.chars.end());
            if (!seen.insert(key).second) continue;
            w.scoreA = static_cast<std::uint8_t>(1 + random.next(30));
            w.scoreB = static_cast<std::uint8_t>(1 + random.next(30));
            // Only the longer words are handed back, so the synthetic lines are made of words the
            // dictionary holds.
            words.push_back(w.codes);
            zelto.words.push_back(w);
            ++made;
        }
    }

    // These trees are kept tiny and the rule model has no rules, but they cannot be left out: the
    // rule writer takes all three trees and the dictionary writer takes the rule model.
    SemanticTreeModel camn;
    camn.stamp = 11;
    camn.categoryCount = 2;
    camn.nodes = {{0, "Thing"}, {0, "Act"}, {1, "person"}, {3, "surname"}, {2, "act"}, {3, "given"}};
    camn.specialClasses = {0, 1, 0, 0, 5, 0, 0, 4, 6};
    PhraseTreeModel phrase;
    phrase.stamp = 33;
    phrase.nodes = {{0, "NP"}, {0, "VP"}};
    EnvironmentTreeModel env;
    env.stamp = 22;
    env.nodes = {{0, "time", U8ToB5("時間")}};
    GeneralRuleModel gnrule;
    gnrule.stamp = 44;

    const EngineTablePaths paths = EngineTablePaths::inFolder(folder);
    std::string error;
    // The chain stops at the first writer that fails, so error still holds that writer's message
    // when it is printed.
    const bool ok = writeSamePhoneticTable(p2b, paths.p2b, error) && writeSemanticTree(camn, paths.camn, error) &&
                    writePhraseTree(phrase, paths.phrase, error) && writeEnvironmentTree(env, paths.env, error) &&
                    writeGeneralRules(gnrule, camn, phrase, env, paths.gnrule, error) &&
                    writeMainDictionary(zelto, p2b, gnrule, paths.zelto, error);
    if (!ok) std::fprintf(stderr, "synthetic tables: %s\n", error.c_str());
    return ok;
}

// The loaded engine, its memory, and the lines it types.
struct Engine {
    std::string scratch;  // temporary folder of synthetic tables and user files
    std::unique_ptr<ZtphJBridge> bridge;
    std::unique_ptr<Zelto8Adapter> adapter;
    std::vector<std::vector<std::string>> lines;  // one per entry of kLineLengths
    std::string source;
    long engineKiB = 0;
    long peakAfterLoadKiB = 0;

    // Tries the named or installed tables first and falls back to synthetic ones when the kernel
    // does not open or the sentence cannot be parsed. If writing those fails too, it returns with
    // no bridge and no lines, which ready() reports as false.
    Engine() {
        char pattern[] = "/tmp/zhuyin-bench-XXXXXX";
        if (mkdtemp(pattern)) scratch = pattern;
        const char* given = std::getenv("ZELTO_BENCH_TABLES");
        const std::string installed = given && *given ? given : ZeltoPlatform::bundleContentsFolder() + "/PhTab";
        // Taken before the bridge exists, so that the growth measured later is what loading the
        // tables added.
        const long before = residentKiB();
        bridge = std::make_unique<ZtphJBridge>(installed, scratch);
        if (bridge->isKernelOpen() && sentenceFits()) {
            source = "installed tables";
            for (int n : kLineLengths) lines.emplace_back(kSentence, kSentence + n);
        } else {
            // The bridge that did not fit is released before the second one is made over the same
            // scratch folder.
            bridge.reset();
            std::vector<std::vector<std::uint16_t>> words;
            const std::string folder = scratch + "/PhTab";
            std::filesystem::create_directories(folder);
            if (!writeSyntheticTables(folder, words)) return;
            // A second baseline, taken after the tables are written, keeps the memory of building
            // the models out of the engine's figure.
            const long beforeSynthetic = residentKiB();
            bridge = std::make_unique<ZtphJBridge>(folder, scratch);
            engineKiB = residentKiB() - beforeSynthetic;
            source = "synthetic tables";
            Lcg random;
            for (int n : kLineLengths) {
                std::vector<std::string> line;
                while (static_cast<int>(line.size()) < n) {
                    // The last word is cut where the line is full: for a length of 4, a
                    // three-syllable word followed by a two-syllable one gives only its first
                    // syllable. The one generator goes on from line to line, so the lines are not
                    // prefixes of each other by design.
                    for (std::uint16_t code : words[random.next(static_cast<unsigned>(words.size()))])
                        if (static_cast<int>(line.size()) < n) line.push_back(zhuyinOf(code));
                }
                lines.push_back(line);
            }
        }
        // The installed branch has not set the figure yet, so it is taken here against the first
        // baseline.
        if (engineKiB == 0) engineKiB = residentKiB() - before;
        peakAfterLoadKiB = peakKiB();
        adapter = std::make_unique<Zelto8Adapter>(bridge.get());
    }

    ~Engine() {
        // The adapter holds a pointer to the bridge and goes first; the folder is removed once the
        // bridge has let go of its files.
        adapter.reset();
        bridge.reset();
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }

    bool sentenceFits() {
        // The syllables are joined with spaces into one line for the parser, and an empty error
        // means the loaded tables know every one of them.
        std::string all;
        for (const char* s : kSentence) all += std::string(s) + " ";
        return ZhuyinTyping::parseLine(all, *bridge).error.empty();
    }

    // The null check comes first because a failed fallback leaves no bridge. The line count shows
    // that the constructor reached the end of its line building.
    bool ready() const { return bridge && bridge->bothLock() && lines.size() == std::size(kLineLengths); }
};

Engine& engine() {
    static Engine e;
    return e;
}

void BM_TypeLine(benchmark::State& state) {
    Engine& e = engine();
    if (!e.ready()) {
        state.SkipWithError("no engine tables could be loaded");
        return;
    }
    // Finds the line for the argument: 12 passes over 4 and stops at index 1. The search ends at
    // the last index at the latest, so the access below stays in range.
    std::size_t which = 0;
    while (which + 1 < std::size(kLineLengths) && kLineLengths[which] != state.range(0)) ++which;
    const std::vector<std::string>& line = e.lines[which];
    for (auto _ : state) {
        ZhuyinTyping::TypedLine typed = ZhuyinTyping::typeLine(line, *e.bridge, *e.adapter);
        benchmark::DoNotOptimize(typed.text.data());
    }
    const double syllables = static_cast<double>(line.size());
    state.counters["syllables"] = syllables;
    // Every syllable is inserted and the whole line predicted again.
    state.counters["per_syllable"] =
        benchmark::Counter(syllables, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Both memory figures were taken once at load time, so they are the same for each line length.
    state.counters["engine_KiB"] = static_cast<double>(e.engineKiB);
    state.counters["peak_KiB"] = static_cast<double>(e.peakAfterLoadKiB);
    state.SetLabel(e.source);
}

}  // namespace

// These arguments have to match kLineLengths; a value not listed there would be measured with the
// 24-syllable line.
BENCHMARK(BM_TypeLine)->Arg(4)->Arg(12)->Arg(24)->ArgName("syllables")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
