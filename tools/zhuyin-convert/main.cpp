// zhuyin-convert: reads lines of toned Zhuyin syllables and prints each line as the engine converts it while it is typed.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "ZhuyinTyping.h"
#include "common/ScratchFolder.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "util/AVUtf8.h"

namespace {

const char kUsage[] =
    "usage: zhuyin-convert [--tables DIR] [--user-data DIR] [--times FILE] [--marks] < lines\n"
    "  Each input line holds space-separated toned Zhuyin syllables in UTF-8 (first tone unmarked,\n"
    "  the neutral tone \"˙\" before or after the syllable), e.g. \"ㄋㄧˇ ㄏㄠˇ\".\n"
    "  Prints one converted line per input line (empty when the line cannot be converted).\n"
    "  --tables DIR     the engine table folder (default: the installed folder's PhTab)\n"
    "  --user-data DIR  the folder of the user files (default: a fresh temporary folder)\n"
    "  --times FILE     writes, per line, the microseconds each syllable's insert and predict took\n"
    "  --marks          adds a tab and the engine's word marks, one per character\n";

std::string withoutLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The pattern of a fresh user-data folder under TMPDIR (or /tmp).
std::string freshFolderPattern() {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/zhuyin-convert-XXXXXX";
}

}  // namespace

int main(int argc, char** argv) {
    std::string tables, userData, timesPath;
    bool withMarks = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--tables") == 0 && hasValue) {
            tables = argv[++i];
        } else if (std::strcmp(argv[i], "--user-data") == 0 && hasValue) {
            userData = argv[++i];
        } else if (std::strcmp(argv[i], "--times") == 0 && hasValue) {
            timesPath = argv[++i];
        } else if (std::strcmp(argv[i], "--marks") == 0) {
            withMarks = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (tables.empty()) tables = ZeltoPlatform::bundleContentsFolder() + "/PhTab";

    DataBuild::ScratchFolder fresh(freshFolderPattern());
    if (userData.empty()) {
        if (fresh.path().empty()) {
            std::fprintf(stderr, "zhuyin-convert: cannot make a temporary user-data folder\n");
            return 1;
        }
        userData = fresh.path();
    }

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> times(nullptr, std::fclose);
    if (!timesPath.empty()) {
        times.reset(std::fopen(timesPath.c_str(), "w"));
        if (!times) {
            std::fprintf(stderr, "zhuyin-convert: cannot write %s: %s\n", timesPath.c_str(), std::strerror(errno));
            return 1;
        }
    }

    auto bridge = std::make_unique<ZtphJBridge>(tables, userData);
    if (!bridge->isKernelOpen()) {
        std::fprintf(stderr, "zhuyin-convert: cannot load the tables in %s: %s (%d)\n", tables.c_str(),
                     withoutLineEnds(B5ToU8(bridge->statusText())).c_str(), bridge->kernelLoadResult());
        return 1;
    }
    if (!bridge->bothLock()) {
        std::fprintf(stderr, "zhuyin-convert: cannot open the engine's input line: %s\n",
                     withoutLineEnds(B5ToU8(bridge->statusText())).c_str());
        return 1;
    }

    Zelto8Adapter adapter(bridge.get());
    std::string line;
    long number = 0;
    while (std::getline(std::cin, line)) {
        ++number;
        const ZhuyinTyping::ParsedLine parsed = ZhuyinTyping::parseLine(withoutLineEnds(line), *bridge);
        ZhuyinTyping::TypedLine typed;
        if (!parsed.error.empty())
            std::fprintf(stderr, "zhuyin-convert: line %ld: %s\n", number, parsed.error.c_str());
        else
            typed = ZhuyinTyping::typeLine(parsed.syllables, *bridge, adapter);
        std::string out = typed.text;
        if (withMarks && !typed.text.empty()) out += "\t" + typed.marks;
        std::fprintf(stdout, "%s\n", out.c_str());
        if (times) {
            std::string row;
            for (long long us : typed.microseconds) row += (row.empty() ? "" : " ") + std::to_string(us);
            std::fprintf(times.get(), "%s\n", row.c_str());
        }
    }
    std::fflush(stdout);
    // The bridge saves the user files before the temporary folder goes.
    bridge.reset();
    return 0;
}
