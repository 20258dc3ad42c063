// ibus-type: types a key script (quoted ASCII text and key names, as zhuyin-keys writes them) into
// a private IBus daemon with the ZELTO10 engine, and writes what each Return committed with the
// per-key times of the client's round trip and of the engine itself.
//   ibus-type --engine PROGRAM --home DIR --folder DIR --output FILE --round-trips FILE
//             --engine-times FILE < SCRIPT
// The time files hold one line per committed line: the microseconds of each of its keys but the
// Return, separated by spaces, as bench/host-quality's scorer reads them.
#include <ibus.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "IBusTypist.h"
#include "PrivateIBus.h"

namespace {

struct Key {
    unsigned keyval;
    bool endsLine;
};

const std::map<std::string, unsigned> kNames = {
    {"Return", IBUS_KEY_Return}, {"Space", IBUS_KEY_space}, {"BS", IBUS_KEY_BackSpace}, {"Esc", IBUS_KEY_Escape},
    {"Tab", IBUS_KEY_Tab},       {"Up", IBUS_KEY_Up},       {"Down", IBUS_KEY_Down},     {"Left", IBUS_KEY_Left},
    {"Right", IBUS_KEY_Right},
};

bool parseScript(std::istream& in, std::vector<Key>& keys, std::string& error)
{
    std::stringstream all;
    all << in.rdbuf();
    const std::string script = all.str();
    for (std::size_t at = 0; at < script.size();) {
        const char c = script[at];
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '"') {
            const std::size_t end = script.find('"', at + 1);
            if (end == std::string::npos) {
                error = "unterminated text at " + std::to_string(at + 1);
                return false;
            }
            for (std::size_t i = at + 1; i < end; ++i) keys.push_back({static_cast<unsigned char>(script[i]), false});
            at = end + 1;
            continue;
        }
        std::size_t end = at;
        while (end < script.size() && script[end] != ' ' && script[end] != '\n' && script[end] != '\t') ++end;
        const std::string name = script.substr(at, end - at);
        const auto named = kNames.find(name);
        if (named != kNames.end()) keys.push_back({named->second, name == "Return"});
        else if (name.size() == 1) keys.push_back({static_cast<unsigned char>(name[0]), false});
        else {
            error = "unknown key " + name;
            return false;
        }
        at = end;
    }
    return true;
}

// One line of times per committed line, the Return's own time left out.
void writeTimes(const std::string& path, const std::vector<Key>& keys, const std::vector<long>& times)
{
    std::ofstream out(path);
    std::string line;
    for (std::size_t i = 0; i < keys.size() && i < times.size(); ++i) {
        if (keys[i].endsLine) {
            out << line << '\n';
            line.clear();
            continue;
        }
        line += (line.empty() ? "" : " ") + std::to_string(times[i]);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    for (const char* required : {"--engine", "--home", "--folder", "--output", "--round-trips", "--engine-times"}) {
        if (options[required].empty()) {
            std::fprintf(stderr, "ibus-type: %s is missing\n", required);
            return 2;
        }
    }
    std::vector<Key> keys;
    std::string error;
    if (!parseScript(std::cin, keys, error)) {
        std::fprintf(stderr, "ibus-type: %s\n", error.c_str());
        return 2;
    }

    ibus_init();
    ZeltoIBusClient::PrivateIBus ibus(options["--folder"]);
    ZeltoIBusClient::IBusTypist typist;
    if (!ibus.startDaemon(error) ||
        !ibus.startEngine(options["--engine"], options["--home"], {"--times", options["--engine-times"]}, error) ||
        !typist.create(ibus.connection(), error)) {
        std::fprintf(stderr, "ibus-type: %s\n", error.c_str());
        return 1;
    }
    typist.focusIn();
    if (!typist.setEngine(ZeltoIBusClient::PrivateIBus::kEngineName, 20)) {
        std::fprintf(stderr, "ibus-type: the engine was never set\n%s", ibus.engineLog().c_str());
        return 1;
    }
    std::ofstream output(options["--output"]);
    std::vector<long> roundTrips;
    for (const Key& key : keys) {
        const auto began = std::chrono::steady_clock::now();
        ibus_input_context_process_key_event(typist.context(), key.keyval, 0, 0);
        roundTrips.push_back(static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count()));
        ibus_input_context_process_key_event(typist.context(), key.keyval, 0, IBUS_RELEASE_MASK);
        typist.pump();
        if (key.endsLine) {
            std::string line = typist.takeCommitted();
            for (std::size_t at; (at = line.find('\n')) != std::string::npos;) line.erase(at, 1);
            output << line << '\n';
        }
    }
    output.close();

    // The engine writes its times out as it exits with its daemon.
    ibus.daemon().stop();
    int status = -1;
    if (!ibus.engine().waitForExit(30, status) || status != 0) {
        std::fprintf(stderr, "ibus-type: the engine did not exit cleanly (%d)\n%s", status, ibus.engineLog().c_str());
        return 1;
    }
    std::vector<long> engineTimes;
    std::ifstream in(options["--engine-times"]);
    for (long t; in >> t;) engineTimes.push_back(t);
    if (engineTimes.size() != keys.size()) {
        std::fprintf(stderr, "ibus-type: the engine timed %zu keys of %zu\n", engineTimes.size(), keys.size());
        return 1;
    }
    writeTimes(options["--round-trips"], keys, roundTrips);
    writeTimes(options["--engine-times"] + ".lines", keys, engineTimes);
    return 0;
}
