// Small stand-ins for the engine side.
#include "EngineDoubles.h"

#include <cstdlib>
#include <sstream>

namespace FrameworkTest {

// Numbers are kept as decimal text in the same map as strings, so a value set here can be read
// back with getString(): 5 becomes "5".
int MapDictionary::setInteger(const std::string& key, int value)
{
    values[key] = std::to_string(value);
    return value;
}

std::string MapDictionary::setString(const std::string& key, const std::string& value)
{
    values[key] = value;
    return value;
}

int MapDictionary::getInteger(const std::string& key) const
{
    auto found = values.find(key);
    // A missing key reads as 0 and is not added to the map. Text that does not begin with a number
    // also gives 0 through atoi.
    return found == values.end() ? 0 : std::atoi(found->second.c_str());
}

int MapDictionary::getIntegerWithDefault(const std::string& key, int defaultValue) const
{
    auto found = values.find(key);
    if (found == values.end()) {
        // The default is written although the method is const, which works because values is
        // mutable. From then on keyExist() is true, and a later call with another default still
        // gets the first one.
        values[key] = std::to_string(defaultValue);
        return defaultValue;
    }
    return std::atoi(found->second.c_str());
}

std::string MapDictionary::getString(const std::string& key) const
{
    auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

// The returned pointer refers to m_lastByChar, so it holds until the next call of this method or
// the end of the dictionary. A missing key gives an empty string, not null.
const char* MapDictionary::getStringByChar(const char* key) const
{
    m_lastByChar = getString(key);
    return m_lastByChar.c_str();
}

std::string MapDictionary::getStringWithDefault(const std::string& key,
                                                const std::string& defaultValue) const
{
    auto found = values.find(key);
    if (found == values.end()) {
        values[key] = defaultValue;
        return defaultValue;
    }
    return found->second;
}

std::vector<std::string> MapDictionary::getStringsWithDefault(const std::string& key,
                                                              const std::string& defaultValue) const
{
    std::vector<std::string> pieces;
    std::stringstream stream(getStringWithDefault(key, defaultValue));
    std::string piece;
    while (std::getline(stream, piece, ',')) {
        // Empty pieces are dropped, so "a,,b" gives "a" and "b", and an empty value gives an empty
        // list. A default is stored whole, before it is split.
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

}  // namespace FrameworkTest
