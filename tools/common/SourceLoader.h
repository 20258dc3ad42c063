// Loads every source of the data build from the files of the installed Debian packages.
#pragma once

#include "common/DataResult.h"
#include "common/LexiconBuilder.h"
#include "common/TextConverter.h"

#include <string>
#include <vector>

namespace DataBuild {

/// Where each source file is; the defaults are where the Debian packages install them.
struct SourcePaths {
    std::string chewingIndex = "/usr/share/libchewing/index_tree.dat";       ///< libchewing3-data
    std::string chewingDictionary = "/usr/share/libchewing/dictionary.dat";  ///< libchewing3-data
    std::string essay = "/usr/share/rime-data/essay.txt";                    ///< rime-essay
    std::string cangjie = "/usr/share/libcangjie/cangjie.db";                ///< libcangjie2-data
    std::string unihan = "/usr/share/unicode/Unihan_IRGSources.txt.bz2";     ///< unicode-data: kRSUnicode, kTotalStrokes
    std::string radicals = "/usr/share/unicode/CJKRadicals.txt";             ///< unicode-data
    std::string readings = "/usr/share/unicode/Unihan_Readings.txt.bz2";     ///< unicode-data: kMandarin
    std::string taiwanPhrases = "/usr/share/opencc/TWPhrases.ocd2";         ///< libopencc-data
    std::string openccDict = "opencc_dict";                                  ///< opencc: exports .ocd2 as text
};

class SourceLoader {
public:
    /// Reads every source, converting the corpus to Taiwan forms with the converter and adding the
    /// counts of the Taiwan phrase table's mainland phrases to their Taiwan forms, and lists what
    /// was read in sources; the first failure is returned as the reader gave it.
    static DataResult load(const SourcePaths& paths, TextConverter& converter, LexiconSources& out,
                           std::vector<SourceInfo>& sources);
};

}  // namespace DataBuild
