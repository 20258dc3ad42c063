// zhuyin-convert: reads lines of toned Zhuyin syllables and prints each line as the engine converts it while it is typed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "PredictorTyping.h"
#include "ZhuyinTyping.h"
#include "chinese/Predictor.h"
#include "common/ScratchFolder.h"
#include "common/SourceLines.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "tables/DAOFactory.h"
#include "tables/ProfileManager.h"
#include "util/AVUtf8.h"

namespace {

const char kUsage[] =
    "usage: zhuyin-convert [--tables DIR] [--user-data DIR] [--times FILE] [--marks]\n"
    "                      [--predictor [--databases DIR]] < lines\n"
    "  Each input line holds space-separated toned Zhuyin syllables in UTF-8 (first tone unmarked,\n"
    "  the neutral tone \"˙\" before or after the syllable), e.g. \"ㄋㄧˇ ㄏㄠˇ\".\n"
    "  Prints one converted line per input line (empty when the line cannot be converted).\n"
    "  --tables DIR     the engine table folder (default: the installed folder's PhTab)\n"
    "  --user-data DIR  the folder of the user files (default: a fresh temporary folder)\n"
    "  --times FILE     writes, per line, the microseconds each syllable's insert and predict took\n"
    "  --marks          adds a tab and the engine's word marks, one per character\n"
    "  --predictor      types each syllable as its standard-layout keys into the table bpmf_punctuation and\n"
    "                   composes it through the predictor (phrases of the phrase databases, then the engine)\n"
    "  --databases DIR  the folder of imtables.db and tsi.db (default: the installed one)\n";

}  // namespace

// Setup failures return 1 and bad options return 2. A line that fails only gets a message on
// stderr; reading goes on and the exit status stays 0.
int main(int argc, char** argv) {
    std::string tables, userData, timesPath, databases;
    bool withMarks = false, withPredictor = false;
    for (int i = 1; i < argc; ++i) {
        // False for the last argument, so an option that lacks its value misses its branch and
        // ends in the usage error, and ++i cannot step past the arguments. The value itself is not
        // checked: "--tables --marks" takes "--marks" as the folder.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--tables") == 0 && hasValue) {
            tables = argv[++i];
        } else if (std::strcmp(argv[i], "--user-data") == 0 && hasValue) {
            userData = argv[++i];
        } else if (std::strcmp(argv[i], "--times") == 0 && hasValue) {
            timesPath = argv[++i];
        } else if (std::strcmp(argv[i], "--marks") == 0) {
            withMarks = true;
        } else if (std::strcmp(argv[i], "--predictor") == 0) {
            withPredictor = true;
        } else if (std::strcmp(argv[i], "--databases") == 0 && hasValue) {
            databases = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    // The defaults are filled in after parsing, so an empty value such as --tables "" gets them
    // too.
    if (tables.empty()) tables = ZeltoPlatform::bundleContentsFolder() + "/PhTab";
    if (databases.empty()) databases = ZeltoPlatform::bundleContentsFolder() + "/Modules/ZIROZozeziz";

    // Declared before the bridge and the predictor's parts, so on the early returns too it is
    // destroyed after them.
    DataBuild::ScratchFolder fresh(DataBuild::ScratchFolder::inTemp("zhuyin-convert"));
    if (userData.empty()) {
        // A failure to make the folder matters only here, when no --user-data was given.
        if (fresh.path().empty()) {
            std::fprintf(stderr, "zhuyin-convert: cannot make a temporary user-data folder\n");
            return 1;
        }
        userData = fresh.path();
    }

    // The file is closed on each return path from here on. unique_ptr does not call its deleter on
    // null, so without --times there is no fclose call.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> times(nullptr, std::fclose);
    if (!timesPath.empty()) {
        // Mode "w" empties an existing file. Opening it before the engine loads makes a bad path
        // fail early.
        times.reset(std::fopen(timesPath.c_str(), "w"));
        if (!times) {
            std::fprintf(stderr, "zhuyin-convert: cannot write %s: %s\n", timesPath.c_str(), std::strerror(errno));
            return 1;
        }
    }

    auto bridge = std::make_unique<ZtphJBridge>(tables, userData);
    if (!bridge->isKernelOpen()) {
        // The status text goes through B5ToU8 before it joins this UTF-8 message, and loses its
        // line ends so that the message stays on one line.
        std::fprintf(stderr, "zhuyin-convert: cannot load the tables in %s: %s (%d)\n", tables.c_str(),
                     DataBuild::withoutLineEnds(B5ToU8(bridge->statusText())).c_str(), bridge->kernelLoadResult());
        return 1;
    }
    if (!bridge->bothLock()) {
        std::fprintf(stderr, "zhuyin-convert: cannot open the engine's input line: %s\n",
                     DataBuild::withoutLineEnds(B5ToU8(bridge->statusText())).c_str());
        return 1;
    }

    Zelto8Adapter adapter(bridge.get());
    // The predictor's parts, made only with --predictor; the table goes before its factory.
    std::unique_ptr<DAOFactory> factory;
    std::unique_ptr<DAOIMTable> table;
    std::unique_ptr<ProfileManager> profiles;
    std::unique_ptr<Predictor> predictor;
    if (withPredictor) {
        try {
            // The user-data folder also decides where profile.db lies. The factory reports failure
            // by throwing, unlike the bridge, which is asked for its state after construction.
            factory = std::make_unique<DAOFactory>(AVPath(databases), AVPath(userData + "/profile.db"));
        } catch (const DbLoadingFailure& e) {
            std::fprintf(stderr, "zhuyin-convert: %s\n", e.what());
            return 1;
        }
        table = factory->createIMTable("bpmf_punctuation");
        if (!table) {
            std::fprintf(stderr, "zhuyin-convert: no table bpmf_punctuation in %s\n", databases.c_str());
            return 1;
        }
        profiles = std::make_unique<ProfileManager>(factory->getCache());
        // The predictor is handed plain pointers to the bridge, the table and the profiles. The
        // unique_ptrs here keep the ownership, so those three must stay alive while it is in use.
        predictor = std::make_unique<Predictor>(bridge.get());
        predictor->setCurrentIMTable(table.get());
        predictor->profileManager = profiles.get();
    }
    std::string line;
    long number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        const ZhuyinTyping::ParsedLine parsed = ZhuyinTyping::parseLine(DataBuild::withoutLineEnds(line), *bridge);
        // Stays empty when parsing fails, because the typing step is then skipped. The line still
        // prints as an empty one, which keeps output lines in step with input lines.
        ZhuyinTyping::TypedLine typed;
        std::string error = parsed.error;
        if (error.empty()) {
            // The predictor is null without --predictor, so the pointer itself picks the route.
            // Both routes report failure through error.
            typed = predictor ? ZhuyinTyping::typeLineWithPredictor(parsed.syllables, *predictor, error)
                              : ZhuyinTyping::typeLine(parsed.syllables, *bridge, adapter);
        }
        if (!error.empty()) std::fprintf(stderr, "zhuyin-convert: line %ld: %s\n", number, error.c_str());
        std::string out = typed.text;
        // Marks are added only to converted text, so a line without any stays empty instead of
        // becoming a lone tab.
        if (withMarks && !typed.text.empty()) out += "\t" + typed.marks;
        std::fprintf(stdout, "%s\n", out.c_str());
        if (times) {
            std::string row;
            // The space goes before each number but the first: 120 and 85 give "120 85". A line
            // without timings still writes an empty row, so row n belongs to input line n.
            for (long long us : typed.microseconds) row += (row.empty() ? "" : " ") + std::to_string(us);
            std::fprintf(times.get(), "%s\n", row.c_str());
        }
    }
    std::fflush(stdout);
    // The bridge saves the user files before the temporary folder goes.
    predictor.reset();
    // The order runs from user to used: the profiles were built on the factory's cache and the
    // table came from the factory, so both go before it.
    profiles.reset();
    table.reset();
    factory.reset();
    bridge.reset();
    return 0;
}
