// Writes the text-to-phonetic tables after the engine tables they are stamped against.
#include "common/TextToPhoneticWriter.h"

#include "common/InstalledFiles.h"
#include "filters/S2PTableWriters.h"

namespace DataBuild {

// Wraps the builder and the file writers into one TableWriter and prints what was kept and
// dropped. The returned function makes the folder, builds both models in memory, writes the three
// files and only then reports, so a failed run prints no counts.
void printTextToPhoneticReport(std::ostream& out, const TextToPhoneticCounts& c) {
    out << "text-to-phonetic tables: " << c.indices << " Big5 indices, " << c.withReadings << " characters with "
        << c.readings << " readings (" << c.fromMandarin << " read by kMandarin alone), " << c.polyphones
        << " polyphones, " << c.wide << " on the wide list\n";
    out << "  readings dropped: " << c.droppedOverThirteen << " beyond 13, " << c.droppedWideList
        << " for the wide list, " << c.droppedMultiArea << " for the multi-reading area\n";
    out << "  records by length:";
    for (int n = 1; n <= 4; ++n) out << " " << n << ": " << c.records[n] << " (" << c.overLimit[n] << " past 65535)";
    out << "\n  word readings left out: " << c.wordsWithoutReading << " with a syllable the character lacks, "
        << c.wordsOffWideList << " beyond a character's fourth reading off the wide list\n";
}

TableWriter textToPhoneticWriter(const ReadingWeights& weights, std::ostream* report) {
    // The weights are copied into the function, but the report is held as a pointer, so the stream
    // must outlive the writer.
    return {"text-to-phonetic tables", [weights, report](const Lexicon& lexicon, const std::string& output) {
                const std::string folder = output + "/" + InstalledFiles::EngineTableFolder;
                DataResult r = createFolder(folder);
                if (!r.ok()) return r;
                TextToPhoneticTables tables;
                // The stamp comes from the lexicon and not from the clock, which keeps repeated
                // builds identical.
                r = TextToPhoneticBuilder(weights).build(lexicon, lexicon.sourceDate(), tables);
                if (!r.ok()) return r;
                const std::string b2p = folder + "/" + InstalledFiles::Polyphones;
                std::string error;
                // The order matters: the word table is given the path of the polyphone file, which
                // must therefore be written first. The chain stops at the first failure, so error
                // describes that one, and files written before it stay in the folder.
                if (!S2P::writePolyphoneTable(tables.polyphones, b2p, error) ||
                    !S2P::writeWordTable(tables.words, folder + "/camn.tab", b2p, folder + "/env.tab",
                                         folder + "/" + InstalledFiles::WordTable, error) ||
                    !S2P::writeRareCharacterTable({}, folder + "/" + InstalledFiles::RareCharacters, error))
                    return DataResult::failure(DataStatus::WriteFailed, error);
                if (report) printTextToPhoneticReport(*report, tables.counts);
                return DataResult::success();
            }};
}

}  // namespace DataBuild
