// The table writers that zelto-databuild runs.
#include "TableWriterList.h"

#include "common/BuildReport.h"
#include "common/ChineseDictBuilder.h"
#include "common/EngineTableWriter.h"
#include "common/InstalledFiles.h"
#include "common/PhraseDatabaseBuilder.h"
#include "common/PhraseSeedWriter.h"
#include "common/SymbolTableWriter.h"
#include "common/TableDatabaseBuilder.h"
#include "common/TextToPhoneticWriter.h"

namespace DataBuild {
namespace {

// The writer of one database of the input-table folder; it reports the counts once the file is written.
template <typename Counts>
TableWriter databaseWriter(const char* file, DataResult (*write)(const Lexicon&, const std::string&, Counts&),
                           void (*print)(std::ostream&, const Counts&), std::ostream* out) {
    // The lambda copies the pointers it needs, so the writer can run after databaseWriter has
    // returned; the stream behind out must still exist when it does.
    return {file, [file, write, print, out](const Lexicon& lexicon, const std::string& output) {
                const std::string folder = output + "/" + InstalledFiles::TableFolder;
                // The database sits one folder below output, so that folder is made first. If this
                // fails, both the write and the report are skipped and the folder's error is
                // returned.
                DataResult r = createFolder(folder);
                Counts counts;
                // Counts is deduced from write and print together, so a pair that disagrees on the
                // type does not compile.
                if (r.ok()) r = write(lexicon, folder + "/" + file, counts);
                if (r.ok()) print(*out, counts);
                return r;
            }};
}

}  // namespace

// Only builds the list: nothing is written until a writer is called with a lexicon and an output
// folder. main hands the list to writeTables and then prints the names from it.
std::vector<TableWriter> installedTableWriters(const ScoreMapping& scores, std::ostream& report) {
    // The lambdas below keep a copy of this pointer, so report must outlive the returned writers;
    // main passes std::cout.
    std::ostream* out = &report;
    return {
        engineTableWriter(scores, out),
        textToPhoneticWriter(ReadingWeights(), out),
        databaseWriter(InstalledFiles::TableDatabase, &TableDatabaseBuilder::write, &printTableDatabaseReport, out),
        databaseWriter(InstalledFiles::PhraseDatabase, &PhraseDatabaseBuilder::write, &printPhraseDatabaseReport, out),
        // Reads the two databases above through the input tables, so it comes after them.
        {InstalledFiles::ChineseDictionary,
         [out](const Lexicon& lexicon, const std::string& output) {
             DictCounts counts;
             // Gets the output root and not a finished file path, unlike the two writers below.
             DataResult r = ChineseDictBuilder::write(lexicon, output, counts);
             if (r.ok()) printChineseDictReport(*out, counts);
             return r;
         }},
        {InstalledFiles::SymbolTable,
         [out](const Lexicon&, const std::string& output) {
             SymbolTableCounts counts;
             // The lexicon parameter is unnamed because this table does not depend on the lexicon.
             DataResult r = SymbolTableWriter::write(output + "/" + InstalledFiles::SymbolTable, counts);
             if (r.ok())
                 *out << "Zt9symbol.tbl: " << counts.categories << " categories, " << counts.defaultSymbols
                      << " default punctuation symbols, " << counts.areaSymbols << " symbols of Big5 A140-A3BF\n";
             return r;
         }},
        {InstalledFiles::PhraseSeed,
         [out](const Lexicon&, const std::string& output) {
             DataResult r = PhraseSeedWriter::write(output + "/" + InstalledFiles::PhraseSeed);
             if (r.ok()) *out << "phrase.db: uddTable and CommonPhraseTable, no templates\n";
             return r;
         }},
    };
}

}  // namespace DataBuild
