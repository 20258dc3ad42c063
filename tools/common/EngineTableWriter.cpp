// The table writer of the engine tables.
#include "common/EngineTableWriter.h"

#include "common/BuildReport.h"
#include "common/InstalledFiles.h"
#include "phonetic/EngineTableWriters.h"

namespace DataBuild {

// The && chain stops at the first writer that refuses, so error holds that writer's message. Files
// written before it stay in place. The later writers take the other tables' models from memory,
// not from the files just written, so all of them must come from the same build.
DataResult writeEngineTables(const EngineTables& t, const std::string& folder) {
    std::string error;
    const std::string base = folder + "/";
    const bool ok = writeSemanticTree(t.semantic, base + "camn.tab", error) &&
                    writePhraseTree(t.phrase, base + "phrase.tab", error) &&
                    writeSamePhoneticTable(t.samePhonetic, base + "p2b.tab", error) &&
                    writeEnvironmentTree(t.environment, base + "env.tab", error) &&
                    writeGeneralRules(t.rules, t.semantic, t.phrase, t.environment, base + "gnrule.tab", error) &&
                    writeMainDictionary(t.dictionary, t.samePhonetic, t.rules, base + "zelto.tab", error);
    return ok ? DataResult::success() : DataResult::failure(DataStatus::WriteFailed, error);
}

// The returned function runs later, so it holds its own copy of scores, but just the pointer to
// report: the stream must outlive the writer.
TableWriter engineTableWriter(const ScoreMapping& scores, std::ostream* report) {
    return {InstalledFiles::EngineTableFolder, [scores, report](const Lexicon& lexicon, const std::string& output) {
                EngineTableOptions options;
                options.scores = scores;
                options.stamp = lexicon.sourceDate();
                EngineTables tables;
                // Building comes before the folder is made, so a lexicon that breaks a limit
                // leaves no folder behind.
                DataResult r = EngineTableBuilder(options).build(lexicon, tables);
                if (!r.ok()) return r;
                const std::string folder = output + "/" + InstalledFiles::EngineTableFolder;
                r = createFolder(folder);
                if (!r.ok()) return r;
                r = writeEngineTables(tables, folder);
                if (r.ok() && report) printEngineReport(*report, tables.counts, options.scores);
                return r;
            }};
}

}  // namespace DataBuild
