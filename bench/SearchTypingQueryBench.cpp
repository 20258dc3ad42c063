// Benchmark of one key typed in the acronym and sub-sequence modes: readDBChinese, then the query,
// for 2 to 6 typed keys, over 50,000 learned entries and 1,500 cached sentences of one input method.
//
// Dictionary: the installed "DictZH.db" when present (ZELTO_BENCH_DICT names another); otherwise none.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "model/SpecialMode.h"
#include "platform/Bundle.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "util/SQLite3.h"

namespace {

// The synthetic rows are stored under this input method and the queries ask for the same one, so
// both sides have to use this constant.
const char* const kIme = "ZIROZozeziz-bpmf_punctuation";
// sentence() draws from these 37 keys and from the 12 texts below with the counts written as
// numbers; a change of either list needs the matching modulo changed too.
const char* const kGroupKeys = "1qaz2wsxedcrfv5tgbyhnujm8ik,9ol.0p;/-";
const char* const kTexts[] = {"事", "半", "功", "倍", "我", "們", "今", "天", "去", "臺", "北", "看"};

// A deterministic generator for the synthetic entries.
class Lcg {
public:
    // The comma steps the state first, wrapping at 32 bits, then returns bits 16 to 30, a value
    // from 0 to 32767. From the seed 20 the first state is 595480765 and the first result 9086.
    unsigned next() { return m_state = m_state * 1103515245u + 12345u, (m_state >> 16) & 0x7fff; }

private:
    // A fixed seed makes the entries the same on every run, so timings can be compared.
    unsigned m_state = 20;
};

std::string installedDictionary() {
    if (const char* path = std::getenv("ZELTO_BENCH_DICT")) return path;
    const std::string contents = ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
    return contents.empty() ? std::string() : contents + "/Modules/ZIROZozeziz/DictZH.db";
}

// A sentence of 2 to 8 words with its keystroke.
void sentence(Lcg& rng, std::string& text, std::string& keys) {
    text.clear();
    keys.clear();
    // Gives 2 to 8 words: the first draw, 9086, leaves 0 modulo 7 and so makes two. Each word adds
    // one character to the text and one to three keys to the keystroke, with a space between the
    // key groups.
    const unsigned words = 2 + rng.next() % 7;
    for (unsigned w = 0; w < words; ++w) {
        text += kTexts[rng.next() % 12];
        if (w) keys += ' ';
        const unsigned length = 1 + rng.next() % 3;
        for (unsigned k = 0; k < length; ++k) keys += kGroupKeys[rng.next() % 37];
    }
}

// Builds a scratch bundle and user folder, fills the user database, and only then initializes the
// engine on it. The benchmarks read config for the database path and send their queries to engine.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/zelto-stbench-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "";
        std::filesystem::create_directories(m_folder + "/Contents/Modules");
        const std::string dict = installedDictionary();
        // The dictionary's whole folder is linked into the scratch bundle under the module's name,
        // so the config can be rooted there without copying the installed data. Without a
        // dictionary the link is left out.
        if (!dict.empty() && std::filesystem::exists(dict))
            std::filesystem::create_symlink(std::filesystem::path(dict).parent_path(),
                                            m_folder + "/Contents/Modules/ZIROZozeziz");
        config = SpecialMode::createChineseConfig(kIme, 50000, AVPath(m_folder + "/Contents"), AVPath(m_folder));
        fill();
        engine.initialize(config);
        std::fprintf(stderr, "search typing bench: dictionary %s, engine %s\n",
                     engine.finder().dictionary() ? dict.c_str() : "none", engine.isReady() ? "ready" : "NOT READY");
    }
    ~Fixture() { std::filesystem::remove_all(m_folder); }

    SpecialModeConfig config;
    SearchTypingDLLCh engine;

private:
    // 50,000 learned entries and 1,500 cached sentences, written in one transaction.
    void fill() {
        {
            // Nothing here creates the tables the inserts below need, so a first engine is
            // initialized on the same config for that. Its block ends before the database is
            // opened for writing.
            SearchTypingDLLCh creator;
            creator.initialize(config);
        }
        SQLite3 db;
        db.open(config.userDbPath.c_str(), false);
        db.execute("BEGIN;"_sql);
        auto seq = db.prepare("INSERT INTO ChineseSeq (keystroke, text, ime, freq, timestamp) VALUES (?1, ?2, ?3, ?4, 0);"_sql);
        auto cached = db.prepare("INSERT INTO CachedSentences (sentence, keystroke, ime, timestamp) VALUES (?1, ?2, ?3, ?4);"_sql);
        Lcg rng;
        std::string text, keys;
        for (int i = 0; i < 50000; ++i) {
            sentence(rng, text, keys);
            seq->bind_text(1, keys);
            // The counter makes each learned text distinct even when the generator repeats a
            // sentence; the cached sentences below go in without it.
            seq->bind_text(2, text + std::to_string(i));
            seq->bind_text(3, kIme);
            seq->bind_int(4, 1 + static_cast<int>(rng.next() % 5));
            seq->step();
            // SQLite takes new bindings only after a reset, and this lets one prepared statement
            // serve all 50,000 rows.
            seq->reset();
        }
        for (int i = 0; i < 1500; ++i) {
            sentence(rng, text, keys);
            cached->bind_text(1, text);
            cached->bind_text(2, keys);
            cached->bind_text(3, kIme);
            // The timestamps run from 0 to 1499, so the cached sentences have a definite age
            // order.
            cached->bind_int(4, i);
            cached->step();
            cached->reset();
        }
        // The statements are finalized while the connection is still open, before the commit ends
        // the transaction.
        seq.reset();
        cached.reset();
        db.execute("COMMIT;"_sql);
    }

    std::string m_folder;
};

Fixture& fixture() {
    // The first benchmark to ask builds the fixture before its timed loop, so the 51,500 inserts
    // are not measured.
    static Fixture* f = new Fixture;
    return *f;
}

// Longer key strings extend shorter ones, as in typing: 2 gives "g1", 3 gives "g1e" and 6 the full
// string.
std::string keysOf(int n) { return std::string("g1e1jw").substr(0, static_cast<std::size_t>(n)); }

// The reload alone, which every key of a mode starts with.
void BM_ReadDB(benchmark::State& state) {
    Fixture& f = fixture();
    int entries = 0;
    for (auto _ : state) {
        entries = f.engine.readDBChinese(f.config.userDbPath, kIme);
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = entries;
}

void BM_AcronymKey(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string keys = keysOf(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        // The reload is part of each measured key, as in BM_ReadDB; subtracting that benchmark's
        // time leaves roughly the cost of the query.
        f.engine.readDBChinese(f.config.userDbPath, kIme);
        found = f.engine.acronymQuerySequencesChinese(keys, kIme).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = static_cast<double>(found);
}

void BM_SubSequenceKey(benchmark::State& state) {
    Fixture& f = fixture();
    const std::string keys = keysOf(static_cast<int>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        f.engine.readDBChinese(f.config.userDbPath, kIme);
        // Same keys and same reload as the acronym benchmark, so the two differ only in the query
        // they run.
        found = f.engine.subSeqQuerySequencesChinese(keys, kIme).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["candidates"] = static_cast<double>(found);
}

}  // namespace

BENCHMARK(BM_ReadDB)->Unit(benchmark::kMillisecond);
// Six is the length of the string keysOf cuts from; a larger argument would repeat the six-key
// query.
BENCHMARK(BM_AcronymKey)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubSequenceKey)->DenseRange(2, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
