// zelto-databuild: reads the open lexicons of the installed Debian packages, builds the lexicon,
// prints its sources and counts, and runs the table writers into an output folder.
#include "TableWriterList.h"

#include "common/BuildReport.h"
#include "common/LexiconBuilder.h"
#include "common/OpenccConverter.h"
#include "common/RecordFit.h"
#include "common/SourceLoader.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "usage: zelto-databuild [options]\n"
    "  --out FOLDER             run the table writers into FOLDER\n"
    "  --entries N              syllable and symbol entries of the engine table for the record\n"
    "                           divisor (default 1501, the largest table)\n"
    "  --chewing-index FILE     libchewing index_tree.dat\n"
    "  --chewing-dictionary FILE libchewing dictionary.dat\n"
    "  --essay FILE             rime-essay essay.txt\n"
    "  --cangjie FILE           libcangjie cangjie.db\n"
    "  --unihan FILE            Unihan file with kRSUnicode and kTotalStrokes (.txt or .txt.bz2)\n"
    "  --radicals FILE          CJKRadicals.txt\n";

int fail(const DataBuild::DataResult& r) {
    std::cerr << "zelto-databuild: " << r.message << "\n";
    return static_cast<int>(r.status);
}

bool parseCount(const std::string& s, std::size_t& n) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    n = static_cast<std::size_t>(std::stoul(s));
    return n > 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace DataBuild;
    SourcePaths paths;
    std::string outFolder;
    std::size_t entries = FitReport::kMaxEntries;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "zelto-databuild: " << arg << " needs a value\n" << kUsage;
            return 1;
        }
        const std::string value = argv[++i];
        if (arg == "--out") outFolder = value;
        else if (arg == "--entries") {
            if (!parseCount(value, entries)) {
                std::cerr << "zelto-databuild: --entries needs a positive number\n";
                return 1;
            }
        } else if (arg == "--chewing-index") paths.chewingIndex = value;
        else if (arg == "--chewing-dictionary") paths.chewingDictionary = value;
        else if (arg == "--essay") paths.essay = value;
        else if (arg == "--cangjie") paths.cangjie = value;
        else if (arg == "--unihan") paths.unihan = value;
        else if (arg == "--radicals") paths.radicals = value;
        else {
            std::cerr << "zelto-databuild: unknown option " << arg << "\n" << kUsage;
            return 1;
        }
    }

    OpenccConverter converter("t2tw.json");
    LexiconSources sources;
    std::vector<SourceInfo> read;
    DataResult r = SourceLoader::load(paths, converter, sources, read);
    if (!r.ok()) return fail(r);

    BuildOptions options;
    options.recordDivisor = RecordFit::divisorFor(entries);
    LexiconBuilder builder(options);
    Lexicon lexicon;
    r = builder.build(sources, lexicon);
    if (!r.ok()) return fail(r);
    lexicon.sources = read;

    const FitReport fit = RecordFit::check(lexicon, entries);
    printReport(std::cout, lexicon, fit);

    if (!outFolder.empty()) {
        const std::vector<TableWriter> writers = installedTableWriters();
        r = writeTables(lexicon, outFolder, writers);
        if (!r.ok()) return fail(r);
        std::cout << "written to " << outFolder << ":";
        if (writers.empty()) std::cout << " nothing (no table writers are registered)";
        for (const TableWriter& w : writers) std::cout << " " << w.name;
        std::cout << "\n";
    }
    return 0;
}
