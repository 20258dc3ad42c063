// Benchmark of the Chinese context over the installed data: every key of lines of 12 and 24 syllables
// typed key by key (composing, conversion and the buffer XML included), then Down on the last token,
// with the median and the 99th percentile of one key.
//
// Needs the installed bundle (scripts/setup builds it); without it the benchmarks are skipped. User
// files go to a scratch HOME.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchSentence.h"
#include "chinese/Predictor.h"
#include "chinese/ZIROZozeziz.h"
#include "framework/MVBuffer.h"
#include "framework/MVCandidate.h"
#include "framework/MVService.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "tables/DAOFactory.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/AVInputCommand.h"

namespace {


// Owns the chain from syllable table to input context, built once by the constructor. A failed
// table load or a syllable the table cannot type sets error and returns before the context exists,
// so a null context is what tells the benchmark to skip. The raw pointers handed along (bridge to
// predictor, predictor and service to module) stay valid because this object owns what they point
// to.
struct Installed {
    std::string scratch;
    std::unique_ptr<ZtphJBridge> bridge;
    std::unique_ptr<Predictor> predictor;
    std::unique_ptr<AVDictionary> settings;
    std::unique_ptr<MVService> service;
    std::unique_ptr<ZIROZozeziz> module;
    std::unique_ptr<OVInputMethodContext> context;
    VovuDezezev::OVTextBufferImpl composing;
    MVBuffer buffer;
    std::unique_ptr<MVCandidate> candidate;
    std::string keys;  // the whole sentence as standard-layout keys
    std::string error;

    Installed()
    {
        char pattern[] = "/tmp/context-bench-XXXXXX";
        if (mkdtemp(pattern)) scratch = pattern;
        // HOME moves to the scratch folder before AVFolder is first asked here, because the
        // settings and the bridge's user data are placed by the path it gives.
        setenv("HOME", scratch.c_str(), 1);
        AVFolder::getInstance()->ensureUserDataFolderExist();
        const std::string userData = AVFolder::getInstance()->userDataDir().toU8();
        const std::string contents = ZeltoPlatform::bundleContentsFolder();
        std::unique_ptr<DAOIMTable> table;
        try {
            table = DAOFactory::getInstance()->createIMTable("bpmf_punctuation");
        } catch (const DbLoadingFailure& e) {
            error = e.what();
            return;
        }
        if (!table) {
            error = "no table bpmf_punctuation";
            return;
        }
        for (const char* syllable : kBenchSentence) {
            std::string k = table->bpmfs2Keystrokes(syllable);
            if (k.empty()) {
                error = std::string("the table does not type ") + syllable;
                return;
            }
            // A syllable that does not end in a tone key gets a Space to finish it: ㄨㄛˇ gives
            // "ji3" and stays so, while ㄐㄧㄣ gives "rup" and becomes "rup ". The newline is a mark
            // for keysOf and is not typed.
            if (std::string("3467").find(k.back()) == std::string::npos) k += ' ';  // the first tone
            keys += k + '\n';
        }
        bridge = std::make_unique<ZtphJBridge>(contents + "/PhTab", userData);
        predictor = std::make_unique<Predictor>(bridge.get());
        settings = std::make_unique<AVDictionary>(userData + "/config.xml");
        OVDictionary* section = settings->getDict("ZIROZozeziz-bpmf_punctuation");
        service = std::make_unique<MVService>(section);
        // The module takes over the table, leaving the local pointer empty, so the keystroke
        // look-ups above have to come first.
        module = std::make_unique<ZIROZozeziz>("bpmf_punctuation", std::move(table), predictor.get(), section,
                                               service.get(), "");
        candidate = std::make_unique<MVCandidate>(section);
        buffer.composingBuffer = &composing;
        context.reset(module->newContext());
        context->start(&buffer, candidate.get(), service.get());
    }

    ~Installed()
    {
        // Users go before what they point to: the context, then the module with its table, then
        // the predictor, then the bridge. The factory that made the table is dropped after them.
        // The scratch folder goes last, with an error code so that a failed removal does not
        // throw.
        context.reset();
        module.reset();
        predictor.reset();
        bridge.reset();
        DAOFactory::lostInstance();
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }

    // The keys of the first n syllables ('\n' separates syllables).
    std::string keysOf(long n) const
    {
        std::string out;
        long seen = 0;
        for (char c : keys) {
            if (c == '\n') {
                // Stops at the n-th mark, so n = 2 gives "ji3ap7"; n = 24 gives the whole
                // sentence.
                if (++seen == n) break;
                continue;
            }
            out += c;
        }
        return out;
    }
};

Installed& installed()
{
    static Installed i;
    return i;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    // Sorting works on the by-value copy, so the caller's samples keep their order. The index is
    // cut down, not rounded: four values at p = 0.5 give index 1 (from 1.5), and 100 values at
    // 0.99 give index 98 (from 98.01).
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

void BM_ContextTypeLine(benchmark::State& state)
{
    Installed& i = installed();
    if (!i.context) {
        state.SkipWithError(i.error.c_str());
        return;
    }
    const std::string keys = i.keysOf(state.range(0));
    std::vector<double> perKey, down;
    using Clock = std::chrono::steady_clock;
    auto timed = [&](unsigned code) {
        // The command is made before the clock starts, so a sample holds just the keyEvent call,
        // in microseconds.
        AVInputCommand cmd(code, AVInputCommand::NormalKey);
        const Clock::time_point start = Clock::now();
        i.context->keyEvent(&cmd, &i.buffer, i.candidate.get(), i.service.get());
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    for (auto _ : state) {
        for (char c : keys) perKey.push_back(timed(static_cast<unsigned char>(c)));
        down.push_back(timed(31));
        // Clearing gives the next iteration an empty line and stays out of the reported time.
        state.PauseTiming();
        i.context->clear();
        state.ResumeTiming();
    }
    state.counters["key_p50_us"] = percentile(perKey, 0.5);
    state.counters["key_p99_us"] = percentile(perKey, 0.99);
    state.counters["down_p50_us"] = percentile(down, 0.5);
    state.counters["down_p99_us"] = percentile(down, 0.99);
    state.counters["keys"] = static_cast<double>(keys.size());
}

}  // namespace

BENCHMARK(BM_ContextTypeLine)->Arg(12)->Arg(24)->ArgName("syllables")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
