// phtab-dump: prints, for a string of Zhuyin syllables, each syllable's characters and the main dictionary's words it spells.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TableDumpBase.h"
#include "phonetic/PhoneticCode.h"
#include "platform/Bundle.h"
#include "util/AVUtf8.h"

namespace {

const char kUsage[] =
    "usage: phtab-dump [--tables DIR] SYLLABLES...\n"
    "  SYLLABLES: Zhuyin in UTF-8, e.g. \"ㄋㄧˇ ㄏㄠˇ\" (symbols as \"#,\").\n"
    "  DIR: the engine table folder (default: the installed folder's PhTab).\n";

// Writes the low byte of a code first, so the low half must hold the Big5 lead byte: 0x40A4
// becomes the bytes A4 40, which is "一".
std::string utf8Of(const std::vector<std::uint16_t>& big5) {
    std::string bytes;
    for (std::uint16_t c : big5) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return B5ToU8(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string syllables;
    for (int i = 1; i < argc; ++i) {
        // With --tables as the last argument the i + 1 test fails, so it falls through to the '-'
        // branch and ends with the usage text and code 2.
        if (std::strcmp(argv[i], "--tables") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argv[i][0] == '-') {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            // Joins the arguments with one space, so syllables typed unquoted give the same string
            // as one quoted argument.
            syllables += std::string(syllables.empty() ? "" : " ") + argv[i];
        }
    }
    if (syllables.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (folder.empty()) folder = ZeltoPlatform::bundleContentsFolder() + "/PhTab";

    TableDumpBase base;
    std::string message;
    short rc = base.loadTable(EngineTablePaths::inFolder(folder), message);
    if (rc != 0) {
        // The loader's message is in Big5; it is converted for the terminal and loses its trailing
        // newlines so that the code in brackets stays on the same line.
        std::string said = B5ToU8(message);
        while (!said.empty() && said.back() == '\n') said.pop_back();
        std::fprintf(stderr, "phtab-dump: cannot load the tables in %s: %s (%d)\n", folder.c_str(), said.c_str(), rc);
        return 1;
    }

    // Read the syllables; anything the table lacks is named and skipped.
    std::string text = U8ToB5(syllables);
    std::vector<std::int16_t> found;
    int unknown = 0;
    const char* p = text.c_str();
    while (*p) {
        // The call moves p on past what it read. Nothing else in the loop advances p, so the
        // loop's end depends on this, also when the result is 0.
        std::uint16_t code = str2pcode14(p, &p);
        if (code == 0) continue;
        std::int16_t index = base.pcode(code);
        char zhuyin[kPcodeStrSize];
        std::string shown = B5ToU8(pcode2str14(code, zhuyin));
        if (index == ph2b5Center::kNoIndex) {
            std::printf("%s: not in p2b.tab\n", shown.c_str());
            ++unknown;
            continue;
        }
        found.push_back(index);
        std::vector<std::uint16_t> chars;
        for (short k = 0; k < base.sameCodeSz(index); ++k) chars.push_back(base.getBig5(index, k));
        std::string list;
        for (std::uint16_t c : chars) list += " " + utf8Of({c});
        std::printf("%s [%d]:%s\n", shown.c_str(), index, list.c_str());
    }

    // Words of 2 to 4 syllables starting at each syllable.
    vocaIndexInfo out[256];
    int words = 0;
    for (std::size_t start = 0; start < found.size(); ++start) {
        // With three syllables found, start 0 tries lengths 2 and 3, start 1 tries length 2, and
        // start 2 tries none.
        for (std::size_t length = 2; length <= 4 && start + length <= found.size(); ++length) {
            std::vector<pcodeArray> readings;
            // Each position offers exactly one reading, as a pointer into found. This is why the
            // words are looked up after found is complete: growing the vector could move its
            // elements.
            for (std::size_t k = 0; k < length; ++k) readings.push_back(pcodeArray{&found[start + k], 1});
            short n = base.getMainVocs(out, 256, readings.data(), static_cast<short>(length));
            for (short i = 0; i < n; ++i) {
                std::vector<std::uint16_t> chars;
                for (short k = 0; k < out[i].length(); ++k) chars.push_back(out[i].chars[k].big5);
                // The position counts from 1 over the syllables found, so a syllable missing from
                // the table takes no number.
                std::printf("word %s at %zu: A %d B %d tags %d\n", utf8Of(chars).c_str(), start + 1, out[i].baseA,
                            out[i].baseB, out[i].tagCount());
                ++words;
            }
        }
    }
    std::printf("%zu syllables, %d words\n", found.size(), words);
    // Code 3 tells a script that some syllable was skipped although the rest was printed; 1 means
    // the tables did not load and 2 a usage error.
    return unknown ? 3 : 0;
}
