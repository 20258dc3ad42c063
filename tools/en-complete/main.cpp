// en-complete: reads typed English keys, one query per line, and prints the ranked candidates of each.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "common/EnglishCompleter.h"
#include "common/ScratchFolder.h"
#include "common/SourceLines.h"
#include "platform/Bundle.h"

namespace {

const char kUsage[] =
    "usage: en-complete [--dict FILE] [--user-data DIR] < keys\n"
    "  Each input line holds the keys typed so far (a space starts a phrase).\n"
    "  Prints, per line, one candidate a line as word, type and frequency apart by tabs, then an empty line.\n"
    "  --dict FILE       the English dictionary (default: the installed Modules/ZODOVerezud/DictEn.db)\n"
    "  --user-data DIR   the folder of the user and sync databases (default: a fresh temporary folder)\n";

}  // namespace

// Returns 2 for a bad command line and 1 when the temporary folder or the databases cannot be
// opened.
int main(int argc, char** argv) {
    std::string dictionary, userData;
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no value, so it matches neither branch below and ends in the
        // usage text with code 2.
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--dict") == 0 && hasValue) {
            dictionary = argv[++i];
        } else if (std::strcmp(argv[i], "--user-data") == 0 && hasValue) {
            userData = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (dictionary.empty())
        dictionary = ZeltoPlatform::bundleContentsFolder() + "/" + DataBuild::EnglishCompleter::kDictionary;

    // Declared before completer and so destroyed after it: the completer is gone before the object
    // that holds its folder.
    DataBuild::ScratchFolder fresh(DataBuild::ScratchFolder::inTemp("en-complete"));
    if (userData.empty()) {
        // Checked only when no --user-data was given; otherwise a missing temporary folder does
        // not matter.
        if (fresh.path().empty()) {
            std::fprintf(stderr, "en-complete: cannot make a temporary user-data folder\n");
            return 1;
        }
        userData = fresh.path();
    }

    DataBuild::EnglishCompleter completer;
    std::string error;
    if (!completer.open(dictionary, userData, error)) {
        std::fprintf(stderr, "en-complete: %s\n", error.c_str());
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        // getline removes only the newline, so a line with CRLF ends still carries its carriage
        // return when it reaches withoutLineEnds.
        for (const ZtCandidateInfo& c : completer.complete(DataBuild::withoutLineEnds(line)))
            std::fprintf(stdout, "%s\t%u\t%d\n", c.mWord.c_str(), c.mType, c.mFreq);
        // Written even when there are no candidates, so the answers stay in step with the queries:
        // three input lines give three empty lines.
        std::fputc('\n', stdout);
    }
    std::fflush(stdout);
    return 0;
}
