// zelto-databuild: reads the open lexicons of the installed Debian packages, builds the lexicon,
// prints its sources and counts, and runs the table writers into an output folder.
#include "TableWriterList.h"

#include "common/BuildReport.h"
#include "common/EngineTableBuilder.h"
#include "common/LexiconBuilder.h"
#include "common/OpenccConverter.h"
#include "common/RecordFit.h"
#include "common/SourceLoader.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "usage: zelto-databuild [options]\n"
    "  --out FOLDER             write the installed files below FOLDER (the bundle's Contents folder):\n"
    "                           PhTab/ with the engine tables, Modules/ZIROZozeziz/ with imtables.db, tsi.db\n"
    "                           and DictZH.db, and Zt9symbol.tbl\n"
    "  --chewing-index FILE     libchewing index_tree.dat\n"
    "  --chewing-dictionary FILE libchewing dictionary.dat\n"
    "  --essay FILE             rime-essay essay.txt\n"
    "  --cangjie FILE           libcangjie cangjie.db\n"
    "  --unihan FILE            Unihan file with kRSUnicode and kTotalStrokes (.txt or .txt.bz2)\n"
    "  --radicals FILE          CJKRadicals.txt\n"
    "  --readings FILE          Unihan file with kMandarin (.txt or .txt.bz2)\n"
    "  --taiwan-phrases FILE    OpenCC's TWPhrases.ocd2 (read through opencc_dict)\n";

// The status becomes the process's exit code, so a caller can tell failures apart by their
// DataStatus value. Command-line errors do not pass through here and return 1.
int fail(const DataBuild::DataResult& r) {
    std::cerr << "zelto-databuild: " << r.message << "\n";
    return static_cast<int>(r.status);
}

}  // namespace

// Each stage needs the result of the one before: sources, lexicon, entry count, record divisor,
// fit report, tables. The first DataResult that is not ok ends the run through fail.
int main(int argc, char** argv) {
    using namespace DataBuild;
    // The steady clock does not follow changes of the system time, so the duration printed at the
    // end cannot turn negative.
    const auto started = std::chrono::steady_clock::now();
    SourcePaths paths;
    std::string outFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the check for a value, since help takes none and may be the last argument.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // This comes before the option's name is looked at, so an unknown option in last place is
        // reported as lacking a value.
        if (i + 1 >= argc) {
            std::cerr << "zelto-databuild: " << arg << " needs a value\n" << kUsage;
            return 1;
        }
        // The next argument is taken whatever it looks like: "--out --essay" sets the folder to
        // "--essay".
        const std::string value = argv[++i];
        if (arg == "--out") outFolder = value;
        else if (arg == "--chewing-index") paths.chewingIndex = value;
        else if (arg == "--chewing-dictionary") paths.chewingDictionary = value;
        else if (arg == "--essay") paths.essay = value;
        else if (arg == "--cangjie") paths.cangjie = value;
        else if (arg == "--unihan") paths.unihan = value;
        else if (arg == "--radicals") paths.radicals = value;
        else if (arg == "--readings") paths.readings = value;
        else if (arg == "--taiwan-phrases") paths.taiwanPhrases = value;
        else {
            std::cerr << "zelto-databuild: unknown option " << arg << "\n" << kUsage;
            return 1;
        }
    }

    // OpenCC's configuration from Traditional Chinese to the Taiwan standard forms.
    OpenccConverter converter("t2tw.json");
    LexiconSources sources;
    // Collected while loading and kept aside, because the lexicon that will carry it is not built
    // yet.
    std::vector<SourceInfo> read;
    DataResult r = SourceLoader::load(paths, converter, sources, read);
    if (!r.ok()) return fail(r);

    // The record divisor follows from the number of entries of the engine's table, which only the
    // built lexicon tells; the characters are then ordered for that divisor.
    BuildOptions options;
    // No divisor is known yet; fitToDivisor applies the real one once the entries are counted.
    options.recordDivisor = 0;
    Lexicon lexicon;
    r = LexiconBuilder(options).build(sources, lexicon);
    if (!r.ok()) return fail(r);
    // Set after build has filled the lexicon and before the report and the writers receive it.
    lexicon.sources = read;
    const std::size_t entries = EngineTableBuilder::entriesFor(lexicon);
    LexiconBuilder::fitToDivisor(lexicon, RecordFit::divisorFor(entries));

    // Uses the same entry count that chose the divisor, and runs only after fitToDivisor, so it
    // judges the final order. The result is printed and does not change the exit code.
    const FitReport fit = RecordFit::check(lexicon, entries);
    printReport(std::cout, lexicon, fit);

    // Without --out the run ends with the report, which lets the sources be checked without
    // writing a file.
    if (!outFolder.empty()) {
        const std::vector<TableWriter> writers = installedTableWriters(ScoreMapping(), std::cout);
        r = writeTables(lexicon, outFolder, writers);
        if (!r.ok()) return fail(r);
        std::cout << "written to " << outFolder << ":";
        for (const TableWriter& w : writers) std::cout << " " << w.name;
        std::cout << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char took[32];
    // One decimal is kept, so 12.34 seconds prints as "12.3"; snprintf cuts the text at the
    // buffer's size.
    std::snprintf(took, sizeof took, "%.1f", seconds);
    std::cout << "data build took " << took << " s\n";
    return 0;
}
