// Loads every source of the data build from the files of the installed Debian packages.
#include "common/SourceLoader.h"

#include "common/EssayReader.h"
#include "common/FileText.h"
#include "common/OpenccDictionary.h"
#include "common/UnihanMandarin.h"

#include <sys/stat.h>

#include <algorithm>

namespace DataBuild {
namespace {

// Reads the sources one after another into a single LexiconSources, and after each read appends
// rows to a list that tells what came from which package and file, how many entries it had and
// when the file was modified. The order matters for the corpus: it must be filled from the essay
// before the Taiwan phrase counts are added to it. A failing reader ends the load at once, and
// what was read before it stays in the outputs. A file whose time cannot be had counts as time 0
// and is no failure.
std::int64_t modifiedTime(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_mtime) : 0;
}

}  // namespace

DataResult SourceLoader::load(const SourcePaths& paths, TextConverter& converter, LexiconSources& out,
                              std::vector<SourceInfo>& sources) {
    // Both outputs are emptied first, so a second call does not add to the results of an earlier
    // one.
    out = LexiconSources();
    sources.clear();
    DataResult r = ChewingReader::read(paths.chewingIndex, paths.chewingDictionary, out.phrases);
    if (!r.ok()) return r;
    // Index and dictionary count as one source, so the row carries the later of their two times.
    sources.push_back({"phrases and characters with readings", "libchewing3-data", paths.chewingIndex, out.phrases.size(),
                       std::max(modifiedTime(paths.chewingIndex), modifiedTime(paths.chewingDictionary))});

    std::vector<EssayEntry> essay;
    r = EssayReader::read(paths.essay, essay);
    if (!r.ok()) return r;
    r = EssayReader::toTaiwanForms(essay, converter, out.corpus);
    if (!r.ok()) return r;
    // The text gives the number of words after conversion, while the entry count is that of the
    // essay as read; the two can differ.
    sources.push_back({"word counts (" + std::to_string(out.corpus.size()) + " after " + converter.describe() + ")",
                       "rime-essay", paths.essay, essay.size(), modifiedTime(paths.essay)});

    std::vector<OpenccEntry> twPhrases;
    r = OpenccDictionary::read(paths.taiwanPhrases, twPhrases, paths.openccDict);
    if (!r.ok()) return r;
    r = TaiwanPhrases::pairsFrom(twPhrases, converter, out.taiwanPhrases);
    if (!r.ok()) return r;
    // The essay's row is already written, so its corpus size is the one before this step; words
    // that only the phrase table brings in show up as "new in the corpus" here.
    const TaiwanPhraseCounts moved = TaiwanPhrases::addCounts(out.taiwanPhrases, out.corpus);
    sources.push_back({"Taiwan phrases (" + std::to_string(moved.pairs) + " pairs of words, " + std::to_string(moved.counted) +
                           " mainland forms counted; the Taiwan forms' counts " + std::to_string(moved.countBefore) + " before, " +
                           std::to_string(moved.countAfter) + " after, " + std::to_string(moved.newInCorpus) + " new in the corpus)",
                       "libopencc-data", paths.taiwanPhrases, twPhrases.size(), modifiedTime(paths.taiwanPhrases)});

    r = CangjieReader::read(paths.cangjie, out.cangjie);
    if (!r.ok()) return r;
    sources.push_back({"Cangjie 3 and 5 codes", "libcangjie2-data", paths.cangjie, out.cangjie.size(), modifiedTime(paths.cangjie)});

    r = UnihanReader::read(paths.unihan, paths.radicals, out.unihan);
    if (!r.ok()) return r;
    // One read fills both shapes and radicals from two files, hence two rows.
    sources.push_back({"radicals and strokes", "unicode-data", paths.unihan, out.unihan.shapes.size(), modifiedTime(paths.unihan)});
    sources.push_back({"radical characters", "unicode-data", paths.radicals, out.unihan.radicals.size(), modifiedTime(paths.radicals)});

    std::string readings;
    r = readTextFile(paths.readings, readings);
    if (!r.ok()) return r;
    UnihanMandarin::parse(readings, out.mandarin);
    sources.push_back({"Mandarin readings (kMandarin)", "unicode-data", paths.readings, out.mandarin.size(),
                       modifiedTime(paths.readings)});
    return DataResult::success();
}

}  // namespace DataBuild
