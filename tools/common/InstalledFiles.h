// Where the data build puts each installed file below the bundle's "Contents" folder (the layout the platform layer finds).
#pragma once

#include <array>

namespace DataBuild {
namespace InstalledFiles {

/// The engine tables' folder.
constexpr const char* EngineTableFolder = "PhTab";
/// The folder of the input tables' databases.
constexpr const char* TableFolder = "Modules/ZIROZozeziz";
constexpr const char* TableDatabase = "imtables.db";
constexpr const char* PhraseDatabase = "tsi.db";
/// The Chinese search-typing dictionary, in the same folder.
constexpr const char* ChineseDictionary = "DictZH.db";
/// The seed of the symbol grid's table, in the Contents folder itself.
constexpr const char* SymbolTable = "Zt9symbol.tbl";
/// The seed of the user's phrase templates, in the Contents folder itself.
constexpr const char* PhraseSeed = "phrase.db";
/// The six engine tables, in the order the engine loads them.
constexpr std::array<const char*, 6> EngineTables = {"camn.tab", "phrase.tab", "p2b.tab", "env.tab", "gnrule.tab", "zelto.tab"};
/// The text-to-phonetic engine's own files in the same folder (it reads camn.tab and env.tab too).
constexpr const char* Polyphones = "B2P.TAB";
constexpr const char* WordTable = "S2P.TAB";
constexpr const char* RareCharacters = "B5EFAKEB5.TBL";

}  // namespace InstalledFiles
}  // namespace DataBuild
