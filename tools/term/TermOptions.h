// The terminal client's command line.
#pragma once

#include <string>
#include <vector>

namespace ZeltoTerm {

struct TermOptions {
    std::string home;        ///< empty: the default home
    std::string language;    ///< "zh_TW" or "en"; empty: from the environment
    int fields = 1;          ///< 1 or 2
    bool hasKeys = false;    ///< --keys given
    std::string keys;
    std::string scriptFile;  ///< --script FILE; empty when not given
    bool jsonl = false;      ///< --format jsonl (text otherwise)
    std::string transcript;  ///< records go there instead of standard output
    std::string times;       ///< --times FILE
    std::string pngFolder;   ///< --png DIR
    std::string filter;      ///< --filter ID: the output filter selected at start; empty for none
    bool help = false;
    std::vector<std::string> arguments;  ///< every argument after the program's name, as given
};

extern const char kTermUsage[];

/// Reads the arguments after the program name. False on a bad one, error then naming it and its
/// position ("argument N: ...").
bool parseTermOptions(int argc, const char* const* argv, TermOptions& options, std::string& error);

/// The arguments a restart runs the program with: the same ones, and the home the run used when
/// they named none (the default home follows HOME, which the run changed).
std::vector<std::string> restartArguments(const TermOptions& options, const std::string& home);

}  // namespace ZeltoTerm
