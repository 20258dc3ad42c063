// The terminal client's command line: every option once, each value checked.
#include "term/TermOptions.h"

#include <cstring>

namespace ZeltoTerm {

// Written by hand and tied to nothing in the parser, so a new option or accepted value in
// parseTermOptions has to be entered here as well.
const char kTermUsage[] =
    "usage: zelto10-term [--home DIR] [--lang zh_TW|en] [--fields 1|2] [--keys TEXT | --script FILE]\n"
    "                    [--format text|jsonl] [--transcript FILE] [--times FILE] [--png DIR]\n"
    "                    [--filter ID]\n"
    "  Types into one or two text fields through the ZELTO10 input method. Interactive at a terminal;\n"
    "  otherwise the key script comes from --keys, --script or standard input and one record per token\n"
    "  is written (key names as in '\"5j/ jp6\" Return', and click:N click:C,R hover:N focus:2 commit\n"
    "  wait:S menu:TITLE, or menu:\"TITLE\" when it holds blanks). F10 opens the input menu at a\n"
    "  terminal. --filter selects an output filter once loaded (OVOFConvTC2SC, OVOFBpmfCode,\n"
    "  OVOFBrailleCode, OVOFTC2SCBpmfCode, OVOFTCBpmfCode). A window the host opens\n"
    "  (preferences opens the preferences window) is driven with ui:NAME=VALUE ui:press:TITLE ui:row:N;\n"
    "  its modals take the answers queued before them with answer:TITLE open:PATH save:PATH cancel.\n"
    "  Ctrl-Q quits. The home defaults to $XDG_DATA_HOME/zelto10.\n";

// Works on a local copy and moves it into options only at the end, so on failure the caller's
// options are untouched and error says why. argv[0] is skipped.
bool parseTermOptions(int argc, const char* const* argv, TermOptions& options, std::string& error)
{
    TermOptions out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Built before i moves on to the value, so messages count the option's own position: in
        // "--lang en --fields 5" the fault is reported at argument 3.
        const std::string where = "argument " + std::to_string(i) + ": ";
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            // Parsing goes on after help, so a bad argument further along still makes the call
            // fail.
            continue;
        }
        // A name added here also needs its own branch below: the chain ends in a plain else that
        // stores the value as the PNG folder.
        static const char* const kWithValue[] = {"--home",    "--lang",       "--fields", "--keys", "--script",
                                                 "--format", "--transcript", "--times",  "--png", "--filter"};
        bool known = false;
        for (const char* name : kWithValue) known = known || arg == name;
        if (!known) {
            error = where + "unknown option " + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = where + arg + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like, so "--keys --help" sets the keys to
        // "--help". Repeating an option overwrites its earlier value.
        const std::string value = argv[++i];
        if (arg == "--home") {
            if (value.empty()) {
                error = where + "--home needs a folder";
                return false;
            }
            out.home = value;
        } else if (arg == "--lang") {
            if (value != "zh_TW" && value != "en") {
                error = where + "--lang is zh_TW or en, not " + value;
                return false;
            }
            out.language = value;
        } else if (arg == "--fields") {
            if (value != "1" && value != "2") {
                error = where + "--fields is 1 or 2, not " + value;
                return false;
            }
            out.fields = value == "1" ? 1 : 2;
        } else if (arg == "--keys") {
            // The flag tells an empty --keys text from no --keys at all, which the string alone
            // could not.
            out.hasKeys = true;
            out.keys = value;
        } else if (arg == "--script") {
            out.scriptFile = value;
        } else if (arg == "--format") {
            if (value != "text" && value != "jsonl") {
                error = where + "--format is text or jsonl, not " + value;
                return false;
            }
            out.jsonl = value == "jsonl";
        } else if (arg == "--transcript") {
            out.transcript = value;
        } else if (arg == "--filter") {
            if (value.empty()) {
                error = where + "--filter needs a filter identifier";
                return false;
            }
            out.filter = value;
        } else if (arg == "--times") {
            out.times = value;
        } else {
            out.pngFolder = value;
        }
    }
    // Tested after the loop because the two may come in either order; no single argument is to
    // blame, so the message has no position.
    if (out.hasKeys && !out.scriptFile.empty()) {
        error = "--keys and --script cannot both be given";
        return false;
    }
    // Keeps the raw arguments, without the program name, for restartArguments.
    for (int i = 1; i < argc; ++i) out.arguments.push_back(argv[i]);
    options = std::move(out);
    return true;
}

// Repeats the original command line and pins the home when none was given: "--lang en" becomes
// "--lang en --home" and the folder passed in. An empty options.home can only mean the option was
// absent, because the parser rejects an empty value.
std::vector<std::string> restartArguments(const TermOptions& options, const std::string& home)
{
    std::vector<std::string> out = options.arguments;
    if (options.home.empty()) {
        out.push_back("--home");
        out.push_back(home);
    }
    return out;
}

}  // namespace ZeltoTerm
