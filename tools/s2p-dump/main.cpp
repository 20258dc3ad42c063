// s2p-dump: prints, for a UTF-8 text, the readings of each character (getChrIndices) and the words
// of two to four characters the text-to-phonetic tables hold at each position (getVocIndices).
#include "filters/WNDbase4s2p.h"
#include "phonetic/PhoneticCode.h"
#include "platform/Bundle.h"
#include "util/AVUtf8.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: s2p-dump [--tables DIR] TEXT...\n"
    "  TEXT: UTF-8 text of Big5 characters, e.g. \"銀行\".\n"
    "  DIR: the engine table folder (default: the installed folder's PhTab).\n";

// Gives one entry as text: at most five syllables parted by spaces, with "?" where the code is 0,
// then the entry's two numbers and a mark if it comes from the user.
std::string readings(const S2P::vocaIndexInfo& v) {
    std::string out;
    for (int k = 0; k < v.length() && k < 5; ++k) {
        char zhuyin[kPcodeStrSize];
        if (k) out += " ";
        out += v.codes[k] ? B5ToU8(pcode2str14(v.codes[k], zhuyin)) : "?";
    }
    char extra[64];
    // Two ints of up to 11 characters, the fixed text and the closing zero need at most 39 bytes,
    // so nothing is cut.
    std::snprintf(extra, sizeof extra, "  (A %d, B %d%s)", v.first, v.second, v.fromUser() ? ", user" : "");
    return out + extra;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tables") == 0 && i + 1 < argc) {
            folder = argv[++i];
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argv[i][0] == '-') {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            // Arguments are joined without a space, so the last character of one and the first of
            // the next can form a word.
            text += argv[i];
        }
    }
    if (text.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (folder.empty()) folder = ZeltoPlatform::bundleContentsFolder() + "/PhTab";
    // The table paths below are made by plain concatenation, so the folder has to end in a slash.
    folder += "/";

    S2P::WNDbase4s2p base;
    const long rc = base.loadTable(folder + "B2P.TAB", folder + "CAMN.TAB", folder + "ENV.TAB", folder + "S2P.TAB", 0, 0);
    if (rc != 0) {
        std::fprintf(stderr, "\ns2p-dump: cannot load the tables in %s (%ld)\n", folder.c_str(), rc);
        return 1;
    }
    const std::string big5 = U8ToB5(text);
    // Characters that Big5 cannot hold do not survive the way there and back. The difference
    // brings a warning, and the run goes on with what was converted.
    if (B5ToU8(big5) != text) std::fprintf(stderr, "s2p-dump: only the Big5 part of the text is read\n");
    std::vector<std::string> chars;
    // Single bytes below 0x80 are skipped and others are taken in pairs. The i + 1 bound keeps a
    // lone last byte from being read as half a pair.
    for (std::size_t i = 0; i + 1 < big5.size();) {
        if (static_cast<unsigned char>(big5[i]) < 0x80) {
            ++i;
            continue;
        }
        chars.push_back(big5.substr(i, 2));
        i += 2;
    }
    S2P::vocaIndexInfo out[S2P::kMaxVocaAnswers];
    for (const std::string& c : chars) {
        // The lead byte goes into the low half: A4 40 becomes 0x40A4. Without the unsigned casts a
        // byte of 0x80 or more could be sign-extended and spoil the other half.
        const short n = base.getChrIndices(out, static_cast<std::uint16_t>(static_cast<unsigned char>(c[0]) |
                                                                          static_cast<unsigned char>(c[1]) << 8));
        std::printf("%s:\n", B5ToU8(c).c_str());
        for (short k = 0; k < n; ++k) std::printf("  %s\n", readings(out[k]).c_str());
    }
    for (std::size_t start = 0; start < chars.size(); ++start) {
        for (std::size_t len = 2; len <= 4 && start + len <= chars.size(); ++len) {
            std::string word;
            for (std::size_t k = 0; k < len; ++k) word += chars[start + k];
            // The length counts characters, not bytes: a word of 2 is passed as 4 bytes. The call
            // refills out, so its entries are printed before the next one.
            const short n = base.getVocIndices(out, word.data(), static_cast<short>(len));
            if (n == 0) continue;
            std::printf("%s:\n", B5ToU8(word).c_str());
            for (short k = 0; k < n; ++k) std::printf("  %s\n", readings(out[k]).c_str());
        }
    }
    return 0;
}
