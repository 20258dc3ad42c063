// Command line and source files of the table generators.
#include "common/GeneratorSources.h"

#include <sys/stat.h>

#include <iostream>

namespace DataBuild {

bool parseGeneratorSources(int argc, char** argv, const std::string& tool, GeneratorSources& sources) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The test for a following argument means an option given last, without its value, ends in
        // the usage message. The increment consumes the value, and a repeated option keeps its
        // last one.
        if (i + 1 < argc && arg == "--chewing") sources.chewingDir = argv[++i];
        else if (i + 1 < argc && arg == "--unihan") sources.unihanDir = argv[++i];
        else if (i + 1 < argc && arg == "--out") sources.outPath = argv[++i];
        else {
            std::cerr << "usage: " << tool << " [--chewing DIR] [--unihan DIR] --out FILE\n";
            return false;
        }
    }
    if (sources.outPath.empty()) {
        std::cerr << tool << ": --out FILE is required\n";
        return false;
    }
    return true;
}

std::string unihanFile(const std::string& dir, const std::string& name) {
    const std::string plain = dir + "/" + name;
    struct stat st;
    // The .bz2 name is returned unchecked, so when both forms are missing the later open fails on
    // that name.
    return ::stat(plain.c_str(), &st) == 0 ? plain : plain + ".bz2";
}

}  // namespace DataBuild
