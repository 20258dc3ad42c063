// Atomic writing of table files.
#include "phonetic/TableFileOutput.h"

#include "phonetic/UserFileOutput.h"

// A table file is written as a user file is, with no previous version kept.
bool writeTableFile(const std::string& path, const std::string& bytes, std::string& error) {
    return writeUserFile(path, bytes, std::string(), error);
}
