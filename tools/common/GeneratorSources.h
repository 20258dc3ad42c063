// Command line and source files of the generators that turn libchewing and Unihan into committed tables.
#pragma once

#include <string>

namespace DataBuild {

struct GeneratorSources {
    std::string chewingDir = "/usr/share/libchewing";
    std::string unihanDir = "/usr/share/unicode";
    std::string outPath;
};

/// Reads --chewing DIR, --unihan DIR and --out FILE (required); false, after a line on standard
/// error naming the tool, for anything else.
bool parseGeneratorSources(int argc, char** argv, const std::string& tool, GeneratorSources& sources);

/// The Unihan file in dir, or its .bz2 form when the plain one is missing.
std::string unihanFile(const std::string& dir, const std::string& name);

}  // namespace DataBuild
