// Benchmark of typing through the whole host: the input-method server started as the program starts it, one
// text field, and a 30-syllable sentence typed key by key through its input controller (standard layout, the
// first tone as Space). Reports the time of the sentence's last key and of the whole sentence. Past the
// buffer's length the line commits its first words as it goes, as it does for a user (learning them); Esc
// then clears the rest, and the next sentence goes into a fresh field.
//
// Needs the installed bundle (scripts/setup builds it); without it the benchmarks are skipped. User files go
// to a scratch HOME.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "BenchSentence.h"
#include "host/ZeltoEntry.h"
#include "platform/Application.h"
#include "platform/InputEvent.h"
#include "platform/InputMethodServer.h"
#include "platform/KeyScript.h"
#include "platform/RunLoop.h"
#include "platform/TextFieldClient.h"
#include "tables/DAOFactory.h"

namespace {

// The benchmark line's 24 syllables, then six more: 30 in all.
const char* const kMoreSyllables[] = {"ㄇㄧㄥˊ", "ㄊㄧㄢ", "ㄏㄞˊ", "ㄧㄠˋ", "ㄙㄢˋ", "ㄅㄨˋ"};

using Clock = std::chrono::steady_clock;

struct Host {
    ZeltoEntry::Server server;
    std::unique_ptr<ZeltoPlatform::TextFieldClient> field = std::make_unique<ZeltoPlatform::TextFieldClient>();
    std::vector<ZeltoPlatform::Event> keys;  // the key downs and ups of the sentence
    ZeltoPlatform::Event escape;
    std::string error;

    // One key of the script, as the terminal client sends it: the event, then the loop until idle.
    double type(const ZeltoPlatform::Event& event)
    {
        const Clock::time_point start = Clock::now();
        field->type(*server.server, event);
        ZeltoPlatform::RunLoop::main().runUntilIdle();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    bool connect()
    {
        if (!server.server->connect(*field) || !server.server->activate(*field)) return false;
        ZeltoPlatform::RunLoop::main().runUntilIdle();
        return true;
    }
    void disconnect()
    {
        server.server->deactivate(*field);
        server.server->disconnect(*field);
        ZeltoPlatform::RunLoop::main().runUntilIdle();
    }

    // Esc until the line is empty, then a fresh field for the next sentence; false when the line stays.
    bool clearLine()
    {
        for (int i = 0; i < 4 && !field->markedText().string().empty(); ++i) type(escape);
        if (!field->markedText().string().empty()) return false;
        if (field->text().empty()) return true;
        disconnect();
        field = std::make_unique<ZeltoPlatform::TextFieldClient>();
        return connect();
    }
};

Host* g_host = nullptr;

std::string sentenceKeys(std::string& error)
{
    std::unique_ptr<DAOIMTable> table = DAOFactory::getInstance()->createIMTable("bpmf_punctuation");
    if (!table) {
        error = "no table bpmf_punctuation";
        return {};
    }
    std::vector<const char*> syllables(std::begin(kBenchSentence), std::end(kBenchSentence));
    syllables.insert(syllables.end(), std::begin(kMoreSyllables), std::end(kMoreSyllables));
    std::string keys;
    for (const char* syllable : syllables) {
        std::string k = table->bpmfs2Keystrokes(syllable);
        if (k.empty()) {
            error = std::string("the table does not type ") + syllable;
            return {};
        }
        if (std::string("3467").find(k.back()) == std::string::npos) k += ' ';  // the first tone
        keys += k;
    }
    return keys;
}

bool prepare(Host& host)
{
    if (!host.connect()) {
        host.error = "the input-method server made no controller for the field";
        return false;
    }
    const std::string keys = sentenceKeys(host.error);
    if (keys.empty()) return false;
    std::vector<ZeltoPlatform::Event> escape;
    if (!ZeltoPlatform::KeyScript::parse("\"" + keys + "\"", false, host.keys, host.error) ||
        !ZeltoPlatform::KeyScript::parse("Esc", false, escape, host.error))
        return false;
    for (const ZeltoPlatform::Event& e : escape) {
        if (e.type == ZeltoPlatform::EventType::KeyDown) host.escape = e;
    }
    return true;
}

// Types the sentence; the seconds of its last key down, and of all its keys.
void typeSentence(Host& host, double& lastKey, double& whole)
{
    whole = 0;
    lastKey = 0;
    for (const ZeltoPlatform::Event& e : host.keys) {
        const double t = host.type(e);
        whole += t;
        if (e.type == ZeltoPlatform::EventType::KeyDown) lastKey = t;
    }
}

void BM_HostSentence(benchmark::State& state)
{
    if (!g_host || !g_host->error.empty()) {
        state.SkipWithError(g_host ? g_host->error.c_str() : "no host");
        return;
    }
    Host& host = *g_host;
    double lastKeys = 0, sentences = 0;
    for (auto _ : state) {
        double lastKey = 0, whole = 0;
        typeSentence(host, lastKey, whole);
        state.SetIterationTime(whole);
        lastKeys += lastKey;
        sentences += whole;
        if (!host.clearLine()) {
            state.SkipWithError("Esc did not clear the line, or no controller for a new field");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["last_key_us"] = n > 0 ? lastKeys / n * 1e6 : 0;
    state.counters["sentence_ms"] = n > 0 ? sentences / n * 1e3 : 0;
    state.counters["syllables"] = static_cast<double>(std::size(kBenchSentence) + std::size(kMoreSyllables));
}

BENCHMARK(BM_HostSentence)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    char pattern[] = "/tmp/host-bench-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (!scratch) return 1;
    setenv("HOME", scratch, 1);
    Host host;
    g_host = &host;
    if (ZeltoEntry::startServer(host.server) != 0) {
        host.error = "the input-method server did not start";
        benchmark::RunSpecifiedBenchmarks();
    } else {
        // The benchmarks run on the main loop, after the launch has loaded the input methods.
        ZeltoPlatform::RunLoop::main().performAfterDelay(0, [&host] {
            prepare(host);
            benchmark::RunSpecifiedBenchmarks();
            host.disconnect();
            ZeltoPlatform::Application::shared().stop();
        });
        ZeltoEntry::runServer(host.server);
    }
    benchmark::Shutdown();
    g_host = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
