// The bundle: its Contents folder (environment override, beside the program, system path), its
// information list and its string tables.
#include "platform/Bundle.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/Locale.h"
#include "platform/SystemLog.h"

namespace ZeltoPlatform {

// Finds the Contents folder, loads the information list from it when a Bundle is built, and
// answers localized text from string tables parsed on first use. Bundle::main asks
// bundleContentsFolder at each call and keeps one bundle per folder path, so a changed override
// selects another bundle. A text lookup goes from localizedString through chooseLocalization,
// which picks a language folder, to stringTable, which caches what parseStringsFile made of its
// file. Missing or damaged files do not fail the caller: lookups then fall back to defaults.
const char* const kBundleEnvironmentVariable = "ZELTO10_BUNDLE";
const char* const kSystemBundleFolder = "/usr/share/zelto10/Contents";

namespace {

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder part of a path without its trailing component; "/" stays "/".
std::string parentOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Keeps the root folder from giving a doubled slash: "/" and "bundle/Contents" join to
// "/bundle/Contents".
std::string joined(const std::string& folder, const char* rest) {
    if (!folder.empty() && folder.back() == '/') return folder + rest;
    return folder + "/" + rest;
}

}  // namespace

// For "/usr/bin/app" the loop tries "/usr/bin/bundle/Contents", "/usr/bundle/Contents" and
// "/bundle/Contents"; after that "/usr/share/zelto10/Contents" is tried. A relative path skips
// both searches, just as an empty one does.
std::string findBundleContentsFolder(const std::string& exePath) {
    if (!exePath.empty() && exePath.front() == '/') {
        std::string folder = parentOf(exePath);
        const std::string exeFolder = folder;
        for (int level = 0; level < 4 && !folder.empty(); ++level) {
            std::string candidate = joined(folder, "bundle/Contents");
            if (isFolder(candidate)) return candidate;
            // parentOf leaves "/" unchanged, so going on would test the same folder again until
            // the level count ran out.
            if (folder == "/") break;
            folder = parentOf(folder);
        }
        std::string prefix = parentOf(exeFolder);
        if (!prefix.empty()) {
            std::string installed = joined(prefix, "share/zelto10/Contents");
            if (isFolder(installed)) return installed;
        }
    }
    return kSystemBundleFolder;
}

std::string bundleContentsFolder() {
    const char* overrideValue = std::getenv(kBundleEnvironmentVariable);
    if (overrideValue && *overrideValue) return overrideValue;
    // Asked at every key: the program does not move, so the folders beside it are searched once.
    static const std::string searched = findBundleContentsFolder(executablePath());
    return searched;
}

std::string executablePath() {
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        // readlink cuts a long path silently and adds no NUL, so a result that fills the buffer
        // may be incomplete. Only a shorter one is accepted; otherwise the buffer doubles from 256
        // up to 65536 bytes before giving up.
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        if (buf.size() >= 65536) return std::string();
        buf.resize(buf.size() * 2);
    }
}

namespace {

// Reads a quoted string at text[pos] ('"' there), with its escapes; pos ends after the closing quote.
bool readQuoted(const std::string& text, std::size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (++pos >= text.size()) return false;
            switch (text[pos]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            // An unknown escape rejects the whole line instead of keeping the backslash.
            default: return false;
            }
            continue;
        }
        out += c;
    }
    // The text ended before a closing quote. Callers pass a single line, so a quoted string cannot
    // run on to the next one.
    return false;
}

void skipBlanks(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r')) ++pos;
}

// Parses one line; false when it is malformed. A skipped line sets nothing.
bool parseStringsLine(const std::string& line, std::string& key, std::string& value, bool& isEntry) {
    // Tells a skipped line from an entry, since both return true; it becomes true only once the
    // whole line has been accepted.
    isEntry = false;
    std::size_t pos = 0;
    skipBlanks(line, pos);
    if (pos == line.size() || line.compare(pos, 2, "//") == 0) return true;
    if (!readQuoted(line, pos, key)) return false;
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != '=') return false;
    ++pos;
    skipBlanks(line, pos);
    if (!readQuoted(line, pos, value)) return false;
    skipBlanks(line, pos);
    if (pos >= line.size() || line[pos] != ';') return false;
    ++pos;
    skipBlanks(line, pos);
    // A comment may follow the semicolon; other trailing text makes the line malformed.
    if (pos != line.size() && line.compare(pos, 2, "//") != 0) return false;
    isEntry = true;
    return true;
}

}  // namespace

std::map<std::string, std::string> parseStringsFile(const std::string& text, const std::string& fileName) {
    std::map<std::string, std::string> table;
    std::size_t start = 0;
    // A byte-order mark some editors write.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
    for (int lineNumber = 1; start < text.size(); ++lineNumber) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // After a last line without a newline this is one past the size, which ends the loop. A
        // carriage return before the newline stays in line, where skipBlanks passes over it.
        start = end + 1;
        std::string key, value;
        bool isEntry = false;
        if (!parseStringsLine(line, key, value, isEntry)) {
            SystemLogClient::shared().log(LogLevel::Warning, fileName + ":" + std::to_string(lineNumber) +
                                                                 ": not a \"key\" = \"value\"; line, skipped");
            continue;
        }
        // A key that occurs twice keeps its later value.
        if (isEntry) table[key] = value;
    }
    return table;
}

Bundle::Bundle(std::string location) : Bundle(location, location + "/Contents") {}

Bundle::Bundle(std::string location, std::string contents)
    : m_location(std::move(location)), m_contents(std::move(contents)) {
    const std::string infoPath = contentsFolder() + "/Info.xml";
    std::string text;
    if (!readWholeFile(infoPath, text)) {
        SystemLogClient::shared().log(LogLevel::Error, "Bundle: cannot read " + infoPath);
        return;
    }
    std::string error;
    if (!PropertyList::parse(text, m_info, error)) {
        SystemLogClient::shared().log(LogLevel::Error, "Bundle: " + infoPath + " is damaged (" + error + ")");
        return;
    }
    // Reached only when the list was both read and parsed; the two early returns leave it false.
    m_hasInfo = true;
}

const Bundle& Bundle::main() {
    // Every bundle made stays, so references handed out never dangle.
    static std::mutex lock;
    // The map is never deleted, so bundles remain usable even while other static objects are
    // destroyed at exit.
    static std::map<std::string, std::unique_ptr<Bundle>>* bundles = new std::map<std::string, std::unique_ptr<Bundle>>();
    std::string contents = bundleContentsFolder();
    while (contents.size() > 1 && contents.back() == '/') contents.pop_back();
    // Held through lookup and construction, so two threads asking for the same folder get the same
    // bundle.
    std::lock_guard<std::mutex> guard(lock);
    auto it = bundles->find(contents);
    if (it == bundles->end()) {
        std::string location = contents;
        const std::string::size_type slash = location.find_last_of('/');
        // "/opt/app/Contents" gives "/opt/app", "/Contents" gives "/", and a bare "Contents" gives
        // ".".
        location = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : location.substr(0, slash));
        it = bundles->emplace(contents, std::unique_ptr<Bundle>(new Bundle(location, contents))).first;
    }
    return *it->second;
}

std::optional<std::string> Bundle::infoString(const std::string& key) const {
    auto it = m_info.find(key);
    if (it == m_info.end()) return std::nullopt;
    if (const std::string* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::string Bundle::identifier() const { return infoString("CFBundleIdentifier").value_or(std::string()); }

// An empty table is cached as well, so a missing file is looked for once per bundle and a file
// added later is not noticed. Inserting into a std::map moves no existing entry, so references
// returned earlier stay valid.
const std::map<std::string, std::string>& Bundle::stringTable(const std::string& localization) const {
    auto it = m_tables.find(localization);
    if (it != m_tables.end()) return it->second;
    std::map<std::string, std::string> table;
    const std::string path = resourcesFolder() + "/" + localization + ".lproj/Localizable.strings";
    std::string text;
    // The name check keeps a localization containing "/" from leading outside the resources
    // folder; such a name gets an empty table.
    if (isSafeFileName(localization + ".lproj") && readWholeFile(path, text)) table = parseStringsFile(text, path);
    return m_tables.emplace(localization, std::move(table)).first->second;
}

// The fallback to the bare language comes before the next preferred tag: with "de-AT" then "fr",
// de.lproj wins over fr.lproj. The folder alone decides, so one without a Localizable.strings is
// still chosen and its lookups give default texts.
std::string Bundle::chooseLocalization() const {
    for (const std::string& tag : Locale::preferredLanguages()) {
        std::string underscored = tag;
        for (char& c : underscored) {
            if (c == '-') c = '_';
        }
        const std::string language = tag.substr(0, tag.find('-'));
        for (const std::string& name : {underscored, tag, language}) {
            if (!name.empty() && isSafeFileName(name + ".lproj") && isFolder(resourcesFolder() + "/" + name + ".lproj")) {
                return name;
            }
        }
    }
    // Returned without checking the folder; if it is missing, stringTable gives an empty table.
    return "en";
}

std::string Bundle::localizedString(const std::string& key, const std::string& defaultValue) const {
    const std::map<std::string, std::string>& table = stringTable(chooseLocalization());
    auto it = table.find(key);
    // An entry with an empty value counts as found and gives an empty text, not the default.
    if (it != table.end()) return it->second;
    return defaultValue.empty() ? key : defaultValue;
}

}  // namespace ZeltoPlatform
