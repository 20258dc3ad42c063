// zelto-english-dict: builds the English dictionary "DictEn.db" from SCOWL, hunspell-en-us, WordNet and presage's
// unigram counts, prints its sources and counts, and writes it below an output folder.
#include "common/DataResult.h"
#include "common/EnglishDictBuilder.h"
#include "common/EnglishSources.h"
#include "common/FileText.h"

#include <filesystem>
#include <iostream>
#include <string>

namespace {

const char* const kUsage =
    "usage: zelto-english-dict [options]\n"
    "  --out FOLDER      write FOLDER/Modules/ZODOVerezud/DictEn.db (FOLDER: the bundle's Contents folder)\n"
    "  --scowl FOLDER    SCOWL word lists (default /usr/share/dict/scowl)\n"
    "  --hunspell FILE   hunspell .aff file; the .dic beside it is read too (default /usr/share/hunspell/en_US.aff)\n"
    "  --wordnet FOLDER  WordNet database files (default /usr/share/wordnet)\n"
    "  --presage FILE    presage's English n-gram database (default /usr/share/presage/database_en.db)\n";

// SCOWL's size suffixes, the commonest words first. Joined to a list name they give files such as
// "english-words.10"; larger sizes are not read.
const int kSizes[] = {10, 20, 35, 40, 50, 55, 60};
const char* const kWordLists[] = {"english-words", "american-words", "english-upper", "american-upper"};
// Kept apart from kWordLists because these fill abbreviationSizes and not wordSizes.
const char* const kAbbreviationLists[] = {"english-abbreviations", "american-abbreviations"};

// Takes message and status separately, so that callers can add a hint to a DataResult's message or
// report a failure that has no DataResult.
int fail(const std::string& message, DataBuild::DataStatus status) {
    std::cerr << "zelto-english-dict: " << message << "\n";
    return static_cast<int>(status);
}

}  // namespace

// Fills one EnglishSources from all the packages, has EnglishDictBuilder turn it into the writer's
// content, and saves that only when --out is given. A source that cannot be read ends the run
// before anything is written.
int main(int argc, char** argv) {
    using namespace DataBuild;
    std::string out, scowl = "/usr/share/dict/scowl", aff = "/usr/share/hunspell/en_US.aff",
                      wordnet = "/usr/share/wordnet", presage = "/usr/share/presage/database_en.db";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "zelto-english-dict: " << arg << " needs a value\n" << kUsage;
            return 1;
        }
        const std::string value = argv[++i];
        if (arg == "--out") out = value;
        else if (arg == "--scowl") scowl = value;
        else if (arg == "--hunspell") aff = value;
        else if (arg == "--wordnet") wordnet = value;
        else if (arg == "--presage") presage = value;
        else {
            std::cerr << "zelto-english-dict: unknown option " << arg << "\n" << kUsage;
            return 1;
        }
    }

    // All the readers below add to this object, while text is one buffer that each file
    // overwrites. Every text must therefore be parsed before the next readWholeFile.
    EnglishSources sources;
    std::string text;
    // Counts the lists actually read, for the report; absent ones are not included.
    std::size_t lists = 0;
    // Reads one SCOWL list of a size into sizes when the package has it; false on a read error.
    DataResult listError;
    // A missing file counts as success, so a size without one of the lists is simply passed over.
    // The lambda returns only a bool, so the cause of a failure is left in listError.
    auto readList = [&](const std::string& name, int size, bool apostrophes, std::map<std::string, int>& sizes) {
        const std::string path = scowl + "/" + name + "." + std::to_string(size);
        if (!std::filesystem::exists(path)) return true;
        listError = readWholeFile(path, text);
        if (!listError.ok()) return false;
        readScowlList(text, size, apostrophes, sizes);
        ++lists;
        return true;
    };
    for (int size : kSizes) {
        bool read = true;
        // The && stops reading at the first failure, so listError still describes the list that
        // failed when the size is finished.
        for (const char* list : kWordLists) read = read && readList(list, size, false, sources.wordSizes);
        for (const char* list : kAbbreviationLists) read = read && readList(list, size, false, sources.abbreviationSizes);
        // The only lists read with apostrophes set to true, as contractions such as "don't"
        // contain them.
        read = read && readList("english-contractions", size, true, sources.contractionSizes);
        if (!read) return fail(listError.message, listError.status);
    }
    // readList passes over missing files, so a wrong folder shows up only here, as an empty map.
    // Abbreviations and contractions are not required.
    if (sources.wordSizes.empty())
        return fail("no SCOWL word lists in " + scowl + " (scripts/setup --packages installs scowl)",
                    DataStatus::Unreadable);

    // Replaces the last four characters without checking them: "en_US.aff" gives "en_US.dic". A
    // path of four characters or fewer gets ".dic" appended instead.
    std::string dic = aff.size() > 4 ? aff.substr(0, aff.size() - 4) + ".dic" : aff + ".dic";
    DataResult r = readWholeFile(aff, text);
    if (!r.ok()) return fail(r.message, r.status);
    // The affix rules must be taken now, because the next read replaces text with the dictionary.
    sources.affixes.read(text, "SDGRT");
    r = readWholeFile(dic, text);
    if (!r.ok()) return fail(r.message, r.status);
    readHunspellDictionary(text, sources.flags);

    r = readWholeFile(wordnet + "/cntlist.rev", text);
    if (!r.ok()) return fail(r.message + " (scripts/setup --packages installs wordnet-base)", r.status);
    readSenseCounts(text, sources.senseCounts);
    r = readUsageCounts(presage, sources.usageCounts);
    if (!r.ok()) return fail(r.message + " (scripts/setup --packages installs libpresage-data)", r.status);
    std::set<std::string> masters;
    // Picks the words whose frequency, computed from the list size with a second argument of 0, is
    // above 15000. This needs wordSizes complete, and both follower counts below depend on the
    // result.
    for (const auto& [word, size] : sources.wordSizes)
        if (EnglishDictBuilder::frequency(size, 0) > 15000) {
            std::string lower = word;
            // Folds ASCII letters only, whatever the locale; other bytes stay as they are. "May"
            // and "may" become one entry of the set.
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            masters.insert(lower);
        }
    // The usage domains are noun synsets, so the noun file goes first.
    std::set<std::string> domains;
    for (const char* part : {"noun", "verb", "adj", "adv"}) {
        // Each part of speech has two files, for example index.noun and then data.noun. The
        // collocations come from the first, the followers and usage marks from the second.
        r = readWholeFile(wordnet + "/index." + part, text);
        if (!r.ok()) return fail(r.message, r.status);
        readCollocations(text, sources.collocations);
        r = readWholeFile(wordnet + "/data." + part, text);
        if (!r.ok()) return fail(r.message, r.status);
        // Fills the followers and the gloss counts from the same text, so the file is read once
        // for both.
        countFollowers(text, masters, sources.followers, &sources.glossCounts);
        // Done before readUsageMarks in the noun pass, so the nouns are marked with the full set
        // too; the three later passes reuse it.
        if (std::string(part) == "noun")
            domains = findUsageDomains(text, {"vulgarism", "obscenity", "ethnic_slur", "disparagement"});
        readUsageMarks(text, domains, sources.marked);
    }
    // A second read of the presage database, apart from the one for usageCounts, because it needs
    // masters, which did not exist then.
    r = readUsageFollowers(presage, masters, sources.usageFollowers);
    if (!r.ok()) return fail(r.message, r.status);

    std::cout << "English sources: " << lists << " SCOWL lists in " << scowl << " (" << sources.wordSizes.size()
              << " words, " << sources.contractionSizes.size() << " contractions), " << aff << " and " << dic << " ("
              << sources.flags.size() << " entries), WordNet in " << wordnet << " (" << sources.senseCounts.size()
              << " counted lemmas, " << sources.collocations.size() << " collocations, " << sources.glossCounts.size()
              << " words of the glosses counted, " << sources.marked.size() << " lemmas of " << domains.size()
              << " usage domains kept from predictions), " << presage << " (" << sources.usageCounts.size()
              << " counted words)\n";
    // build puts the dictionary into this object and write saves it, so a run without --out still
    // builds and prints the counts.
    EnglishDictWriter writer;
    const EnglishDictCounts counts = EnglishDictBuilder::build(sources, writer);
    EnglishDictBuilder::print(std::cout, counts);

    if (!out.empty()) {
        const std::string folder = out + "/Modules/ZODOVerezud";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::string error;
        const std::string path = folder + "/DictEn.db";
        // Taken before write puts the new file in place. 0 means there was no earlier file, and
        // the comparison is then left out.
        const auto before = std::filesystem::exists(path, ec) ? std::filesystem::file_size(path, ec) : 0;
        if (ec || !writer.write(path, error)) return fail(ec ? "cannot create " + folder : error, DataStatus::WriteFailed);
        const auto after = std::filesystem::file_size(path, ec);
        std::cout << "written to " << path << ": " << after << " bytes";
        // The sizes are unsigned, so the smaller is subtracted from the larger and the sign is
        // chosen separately: 900 bytes after 1000 prints "-100 from 1000".
        if (before > 0) std::cout << " (" << (after >= before ? "+" : "-") << (after >= before ? after - before : before - after)
                                  << " from " << before << ")";
        std::cout << "\n";
    }
    return 0;
}
