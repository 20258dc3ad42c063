// Benchmark of the predictor over the installed data: lines of 4, 12 and 24 syllables typed one at a
// time (insert, phrases, engine), and the candidate list of the last token.
//
// Every syllable pays for the phraseologist's n(n+1)/2 phrase look-ups over the run it joins and
// for one conversion of the whole line; the candidate list asks the table once per span across the
// token. Needs the installed bundle (scripts/setup builds it); without it the benchmarks are skipped.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchSentence.h"
#include "PredictorTyping.h"
#include "chinese/Predictor.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "tables/DAOFactory.h"
#include "tables/ProfileManager.h"

namespace {


// The predictor over the installed tables, with user files in a scratch folder.
struct Installed {
    std::string scratch;
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<DAOIMTable> table;
    std::unique_ptr<ZtphJBridge> bridge;
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<Predictor> predictor;
    std::string error;

    Installed()
    {
        char pattern[] = "/tmp/predictor-bench-XXXXXX";
        if (mkdtemp(pattern)) scratch = pattern;
        const std::string contents = ZeltoPlatform::bundleContentsFolder();
        try {
            factory = std::make_unique<DAOFactory>(AVPath(contents + "/Modules/ZIROZozeziz"),
                                                   AVPath(scratch + "/profile.db"));
        } catch (const DbLoadingFailure& e) {
            error = e.what();
            return;
        }
        table = factory->createIMTable("bpmf_punctuation");
        bridge = std::make_unique<ZtphJBridge>(contents + "/PhTab", scratch);
        if (!table || !bridge->isKernelOpen()) {
            error = "the installed tables do not load";
            return;
        }
        profiles = std::make_unique<ProfileManager>(factory->getCache());
        predictor = std::make_unique<Predictor>(bridge.get());
        predictor->setCurrentIMTable(table.get());
        predictor->profileManager = profiles.get();
    }

    ~Installed()
    {
        predictor.reset();
        profiles.reset();
        bridge.reset();
        table.reset();
        factory.reset();
        std::error_code ignored;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
    }
};

Installed& installed()
{
    static Installed i;
    return i;
}

std::vector<std::string> lineOf(long n)
{
    return std::vector<std::string>(kBenchSentence, kBenchSentence + n);
}

void BM_PredictorTypeLine(benchmark::State& state)
{
    Installed& i = installed();
    if (!i.predictor) {
        state.SkipWithError(i.error.c_str());
        return;
    }
    const std::vector<std::string> line = lineOf(state.range(0));
    std::string error;
    for (auto _ : state) {
        ZhuyinTyping::TypedLine typed = ZhuyinTyping::typeLineWithPredictor(line, *i.predictor, error);
        benchmark::DoNotOptimize(typed.text.data());
    }
    if (!error.empty()) state.SkipWithError(error.c_str());
    const double syllables = static_cast<double>(line.size());
    state.counters["per_syllable"] =
        benchmark::Counter(syllables, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PredictorLastTokenCandidates(benchmark::State& state)
{
    Installed& i = installed();
    if (!i.predictor) {
        state.SkipWithError(i.error.c_str());
        return;
    }
    std::string error;
    ZhuyinTyping::typeLineWithPredictor(lineOf(state.range(0)), *i.predictor, error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::size_t last = i.predictor->tokenVector.size() - 1;
    std::size_t candidates = 0;
    for (auto _ : state) {
        const std::vector<CandidateInfo> list = i.predictor->getCandidateStrings(last);
        candidates = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}

}  // namespace

BENCHMARK(BM_PredictorTypeLine)->Arg(4)->Arg(12)->Arg(24)->ArgName("syllables")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PredictorLastTokenCandidates)->Arg(4)->Arg(12)->Arg(24)->ArgName("syllables")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
