// Benchmark of one English query (GetCandidates) over the installed "DictEn.db", for one to eight typed letters,
// for words and for phrases, with an empty and with a filled user corpus (3,000 learned words, 600 phrases).
//
// Dictionary: the installed one (ZELTO_BENCH_DICT names another); the benchmarks report an error without it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/EnglishCompleter.h"
#include "common/ScratchFolder.h"
#include "platform/Bundle.h"
#include "util/SQLite3.h"

namespace {

// Typed keys by letter count (index 0: one letter).
const char* const kWordKeys[] = {"c", "co", "com", "comp", "compu", "comput", "compute", "computer"};
// The first four entries spell "world" without its vowel, one letter more each time; the later
// ones keep adding letters to "wrld".
const char* const kVowelDroppedKeys[] = {"w", "wr", "wrl", "wrld", "wrlds", "wrldw", "wrldwd", "wrldwde"};
// Each entry adds one letter to a beginning of "good" or of "morning". The space is not counted
// and both words have a letter from the start, so argument 1 picks two letters ("g m") and
// argument 8 picks nine ("good morni").
const char* const kPhraseKeys[] = {"g m", "go m", "go mo", "goo mo", "goo mor", "good mor", "good morn", "good morni"};

std::string dictionary() {
    // The variable wins whenever it is set; the installed bundle is looked up only without it.
    if (const char* path = std::getenv("ZELTO_BENCH_DICT")) return path;
    return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath()) + "/" +
           DataBuild::EnglishCompleter::kDictionary;
}

// A completer over a fresh user folder; filled: learned words and phrases made from dictionary words.
class Session {
public:
    explicit Session(bool filled) : m_folder("/tmp/zelto-enbench-XXXXXX") {
        // The completer is opened only when the folder exists. A missing folder therefore leaves
        // m_error empty, and the message below fills it in so that a failed session has a reason
        // to report.
        if (m_folder.path().empty() || !m_completer.open(dictionary(), m_folder.path(), m_error)) {
            if (m_error.empty()) m_error = "cannot make a temporary folder";
            return;
        }
        if (filled) fill();
        m_ready = true;
    }
    bool ready() const { return m_ready; }
    const std::string& error() const { return m_error; }
    DataBuild::EnglishCompleter& completer() { return m_completer; }

private:
    void fill() {
        SQLite3 dict;
        if (dict.open(dictionary().c_str(), true) != SQLITE_OK) return;
        std::vector<std::string> words;
        auto rows = dict.prepare("SELECT Keystroke FROM EnglishDict WHERE type != 8 ORDER BY freq DESC LIMIT 3000"_sql);
        while (rows && rows->step() == SQLITE_ROW)
            if (const char* k = rows->column_text(0)) words.push_back(k);
        rows.reset();
        if (words.size() < 4) return;
        // The rows go straight into the database the completer itself holds open, not through its
        // learning calls. One transaction covers up to 3,601 inserts; without it SQLite would
        // commit each row separately.
        SQLite3& user = m_completer.manager().mCorpusDB->mUserDB;
        user.execute("begin"_sql);
        const auto insert = [&](const std::string& text, int type, int freq) {
            auto s = user.prepare("INSERT INTO ZeltoDict (word, keystroke, type, freq, timestamp) VALUES (?, ?, ?, ?, ?)"_sql);
            s->bind_text(1, text);
            s->bind_text(2, text);
            s->bind_int(3, type);
            s->bind_int(4, freq);
            s->bind_int(5, 1700000000);
            s->step();
        };
        // Frequencies cycle from 1 to 7 by position, so the corpus is the same on each run over
        // the same dictionary.
        for (std::size_t i = 0; i < words.size(); ++i) insert(words[i], 22, 1 + static_cast<int>(i % 7));
        // Three strides through the word list mix the phrases: with 3,000 words, i = 1 joins words
        // 1, 10 and 18. The modulo keeps the indexes in range when the dictionary gives fewer
        // words.
        for (std::size_t i = 0; i < 600; ++i)
            insert(words[i % words.size()] + " " + words[(i * 7 + 3) % words.size()] + " " +
                       words[(i * 13 + 5) % words.size()],
                   26, 1 + static_cast<int>(i % 5));
        insert("good morning everyone", 26, 3);
        user.execute("commit"_sql);
        // The inserts went past the completer, so its in-memory corpus is loaded after the commit,
        // when the new rows are there to read.
        m_completer.manager().LoadUserCorpusToMemory();
    }

    // Declared before the completer, so the folder is made first and outlives the database files
    // opened in it.
    DataBuild::ScratchFolder m_folder;
    DataBuild::EnglishCompleter m_completer;
    std::string m_error;
    bool m_ready = false;
};

Session& session(bool filled) {
    static std::unique_ptr<Session> empty, full;
    // Each of the two sessions is built at the first request for its kind and kept, even when it
    // failed to open. The later benchmarks share it, so filling the corpus is paid once and
    // outside the timed loop.
    std::unique_ptr<Session>& s = filled ? full : empty;
    if (!s) s = std::make_unique<Session>(filled);
    return *s;
}

void query(benchmark::State& state, const char* const* keys, bool filled) {
    Session& s = session(filled);
    if (!s.ready()) {
        state.SkipWithError(("no English dictionary: " + s.error()).c_str());
        return;
    }
    // The argument counts from 1 and the key tables have eight entries, so the registered range
    // has to stay within 1 to 8.
    const std::string typed = keys[state.range(0) - 1];
    std::size_t candidates = 0;
    for (auto _ : state) {
        candidates = s.completer().complete(typed).size();
        benchmark::DoNotOptimize(candidates);
    }
    state.SetLabel(typed + " (" + std::to_string(candidates) + " candidates)");
}

void Words(benchmark::State& state) { query(state, kWordKeys, false); }
void WordsFilled(benchmark::State& state) { query(state, kWordKeys, true); }
void VowelDropped(benchmark::State& state) { query(state, kVowelDroppedKeys, false); }
void VowelDroppedFilled(benchmark::State& state) { query(state, kVowelDroppedKeys, true); }
void Phrases(benchmark::State& state) { query(state, kPhraseKeys, false); }
void PhrasesFilled(benchmark::State& state) { query(state, kPhraseKeys, true); }

}  // namespace

// A wider range here needs longer key tables first, since query() indexes them without a check.
BENCHMARK(Words)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(WordsFilled)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(VowelDropped)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(VowelDroppedFilled)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(Phrases)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(PhrasesFilled)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
