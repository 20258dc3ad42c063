// zelto-conversion-tables: writes the output filters' Traditional-Simplified tables (C++ source)
// from OpenCC's character dictionaries (libopencc-data), exported with opencc_dict (opencc),
// which is started directly, without a shell.
//
//   zelto-conversion-tables --opencc-dict PROGRAM --dictionaries DIR --out FILE
//
// vxTC2SCTable: the first candidate of each TSCharacters entry whose key and value are one
//   character each; a Taiwan form TSCharacters lacks is looked up through TWVariantsRev; plus the
//   symbol rows ∕ ∣ ∥ ≦ ≧.
// vxSC2TCTable: every BMP character of GB2312 and the Latin-1 letters and signs à á ¤ ·: its
//   first Traditional form (STCharacters, or its Taiwan form by TWVariantsRev) that Big5 holds,
//   else itself when Big5 holds it, else an accented letter's full-width base letter, ¤ ◎, · ‧,
//   else U+25A1.
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::uint32_t> codePoints(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string utf8(std::uint32_t cp) {
    std::string s;
    if (cp < 0x80) s += static_cast<char>(cp);
    else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | cp >> 6);
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | cp >> 12);
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | cp >> 18);
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::uint32_t packed(std::uint32_t cp) {
    std::uint32_t v = 0;
    for (unsigned char b : utf8(cp)) v = v << 8 | b;
    return v;
}

// Runs opencc_dict to export one dictionary as text; false with a message on failure.
bool exportDictionary(const std::string& program, const std::string& ocd2, const std::string& text) {
    std::vector<std::string> args = {program, "-i", ocd2, "-o", text, "-f", "ocd2", "-t", "text"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "zelto-conversion-tables: cannot start " << program << "\n";
        return false;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "zelto-conversion-tables: " << program << " failed on " << ocd2 << "\n";
        return false;
    }
    return true;
}

// key -> candidates of a text dictionary ("key<TAB>value value ...").
bool readDictionary(const std::string& path, std::map<std::uint32_t, std::vector<std::uint32_t>>& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::vector<std::uint32_t> key = codePoints(line.substr(0, tab));
        if (key.size() != 1) continue;
        std::istringstream values(line.substr(tab + 1));
        std::string v;
        while (values >> v) {
            const std::vector<std::uint32_t> cps = codePoints(v);
            if (cps.size() == 1) out[key[0]].push_back(cps[0]);
        }
    }
    return true;
}

bool encodes(iconv_t cd, std::uint32_t cp) {
    std::string in = utf8(cp);
    char outBuf[8];
    char* ip = &in[0];
    std::size_t il = in.size();
    char* op = outBuf;
    std::size_t ol = sizeof outBuf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0 && (sizeof outBuf - ol) == 2;
}

// The first of a character's Traditional forms that Big5 holds, each tried as it stands and then
// in its Taiwan form (为 gives 爲, which Big5 lacks, and its Taiwan form 為); 0 if none.
std::uint32_t firstInBig5(iconv_t big5, const std::vector<std::uint32_t>& forms,
                          const std::map<std::uint32_t, std::uint32_t>& taiwanOf) {
    for (std::uint32_t f : forms) {
        if (f <= 0xFFFF && encodes(big5, f)) return f;
        const auto tw = taiwanOf.find(f);
        if (tw != taiwanOf.end() && tw->second <= 0xFFFF && encodes(big5, tw->second)) return tw->second;
    }
    return 0;
}

// The full-width base letter of an accented Latin letter, 0 if none.
std::uint32_t baseLetter(std::uint32_t cp) {
    static const std::map<std::uint32_t, char> bases = {
        {0xE0, 'a'}, {0xE1, 'a'}, {0x101, 'a'}, {0x1CE, 'a'}, {0xE8, 'e'}, {0xE9, 'e'}, {0x113, 'e'}, {0x11B, 'e'},
        {0xEA, 'e'}, {0xEC, 'i'}, {0xED, 'i'}, {0x12B, 'i'}, {0x1D0, 'i'}, {0xF2, 'o'}, {0xF3, 'o'}, {0x14D, 'o'},
        {0x1D2, 'o'}, {0xF9, 'u'}, {0xFA, 'u'}, {0x16B, 'u'}, {0x1D4, 'u'}, {0xFC, 'u'}, {0x1D6, 'u'}, {0x1D8, 'u'},
        {0x1DA, 'u'}, {0x1DC, 'u'}, {0x144, 'n'}, {0x148, 'n'}, {0x1F9, 'n'}, {0x1E3F, 'm'}, {0x251, 'a'}, {0x261, 'g'},
    };
    const auto it = bases.find(cp);
    return it == bases.end() ? 0 : 0xFF41 + static_cast<std::uint32_t>(it->second - 'a');
}

}  // namespace

int main(int argc, char** argv) {
    std::string program = "/usr/bin/opencc_dict", dir = "/usr/share/opencc", outPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--opencc-dict") program = argv[i + 1];
        else if (arg == "--dictionaries") dir = argv[i + 1];
        else if (arg == "--out") outPath = argv[i + 1];
    }
    if (outPath.empty()) {
        std::cerr << "usage: zelto-conversion-tables [--opencc-dict PROGRAM] [--dictionaries DIR] --out FILE\n";
        return 1;
    }
    std::map<std::uint32_t, std::vector<std::uint32_t>> ts, st, twRev;
    for (const auto& d : {std::make_pair("TSCharacters", &ts), std::make_pair("STCharacters", &st),
                          std::make_pair("TWVariantsRev", &twRev)}) {
        const std::string text = outPath + "." + d.first + ".txt";
        if (!exportDictionary(program, dir + "/" + d.first + ".ocd2", text) || !readDictionary(text, *d.second)) {
            std::cerr << "zelto-conversion-tables: cannot read " << d.first << "\n";
            return 1;
        }
        std::remove(text.c_str());
    }
    iconv_t big5 = iconv_open("BIG5", "UTF-8");
    iconv_t gb = iconv_open("UTF-8", "GB2312");
    if (big5 == reinterpret_cast<iconv_t>(-1) || gb == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "zelto-conversion-tables: no BIG5 or GB2312 converter\n";
        return 1;
    }

    std::map<std::uint32_t, std::uint32_t> tc2sc;
    for (const auto& e : ts) tc2sc[packed(e.first)] = packed(e.second.front());
    for (const auto& e : twRev) {
        // A Taiwan form that TSCharacters lacks: through its standard form.
        if (ts.count(e.first)) continue;
        const auto std = ts.find(e.second.front());
        if (std != ts.end()) tc2sc[packed(e.first)] = packed(std->second.front());
    }
    const std::pair<std::uint32_t, std::uint32_t> symbols[] = {
        {0x2215, 0xFF0F}, {0x2223, 0xFF5C}, {0x2225, 0x2016}, {0x2266, 0x2264}, {0x2267, 0x2265}};
    for (const auto& s : symbols) tc2sc[packed(s.first)] = packed(s.second);

    std::set<std::uint32_t> repertoire = {0xE0, 0xE1, 0xA4, 0xB7};
    for (int lead = 0xA1; lead <= 0xF7; ++lead)
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char out[8];
            char* ip = in;
            std::size_t il = 2;
            char* op = out;
            std::size_t ol = sizeof out;
            iconv(gb, nullptr, nullptr, nullptr, nullptr);
            if (iconv(gb, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) continue;
            const std::vector<std::uint32_t> cps = codePoints(std::string(out, sizeof out - ol));
            if (cps.size() == 1 && cps[0] <= 0xFFFF) repertoire.insert(cps[0]);
        }
    std::map<std::uint32_t, std::uint32_t> taiwanOf;  // a standard form's Taiwan form
    for (const auto& e : twRev)
        for (std::uint32_t standard : e.second) taiwanOf.emplace(standard, e.first);
    std::map<std::uint32_t, std::uint32_t> sc2tc;
    std::size_t square = 0;
    for (std::uint32_t cp : repertoire) {
        std::uint32_t value = 0x25A1;
        const auto t = st.find(cp);
        // The rows the filters name: these map to their nearest Traditional-repertoire character
        // even where Big5 has the character itself.
        if (cp == 0xE0 || cp == 0xE1) value = 0xFF41;
        else if (cp == 0xA4) value = 0x25CE;
        else if (cp == 0xB7) value = 0x2027;
        else if (const std::uint32_t traditional = t != st.end() ? firstInBig5(big5, t->second, taiwanOf) : 0)
            value = traditional;
        else if (encodes(big5, cp)) value = cp;
        else if (baseLetter(cp)) value = baseLetter(cp);
        else if (cp == 0xA4) value = 0x25CE;
        else if (cp == 0xB7) value = 0x2027;
        if (value == 0x25A1) ++square;
        sc2tc[cp] = value;
    }
    iconv_close(big5);
    iconv_close(gb);

    std::ostringstream s;
    s << "// The output filters' conversion tables: " << tc2sc.size() << " Traditional-to-Simplified rows and "
      << sc2tc.size() << " Simplified-to-Traditional rows (" << square << " to U+25A1).\n"
      << "// Generated at build time by tools/conversion-tables from OpenCC's TSCharacters, STCharacters and\n"
      << "// TWVariantsRev (libopencc-data) and glibc's GB2312 and BIG5 converters. Not committed.\n"
      << "#include \"filters/ConversionTables.h\"\n\n";
    char row[64];
    s << "const std::uint32_t vxTC2SCTable[][2] = {\n";
    for (const auto& e : tc2sc) {
        std::snprintf(row, sizeof row, "    {0x%08X, 0x%08X},\n", e.first, e.second);
        s << row;
    }
    s << "};\nconst std::size_t vxTC2SCTableRows = sizeof vxTC2SCTable / sizeof vxTC2SCTable[0];\n\n";
    s << "const std::uint16_t vxSC2TCTable[][2] = {\n";
    for (const auto& e : sc2tc) {
        std::snprintf(row, sizeof row, "    {0x%04X, 0x%04X},\n", e.first, e.second);
        s << row;
    }
    s << "};\nconst std::size_t vxSC2TCTableRows = sizeof vxSC2TCTable / sizeof vxSC2TCTable[0];\n";
    const std::string temp = outPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << s.str();
        if (!out.flush()) return 1;
    }
    if (std::rename(temp.c_str(), outPath.c_str()) != 0) return 1;
    std::cout << "zelto-conversion-tables: " << tc2sc.size() << " + " << sc2tc.size() << " rows (" << square
              << " to U+25A1)\n";
    return 0;
}
