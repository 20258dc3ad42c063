// The website lookup grid: groups of sites, each building a query address from the composition.
#include "chinese/SearchEngineCandidateData2D.h"

#include "chinese/IPredictor.h"

#include <utility>

namespace {

using Encoding = SearchEngineCandidateData2D::urlEncode;

// Offers lookup sites in three rows and turns the composed text into a query address for the
// chosen one. getCandidateData fills the rows from a fixed table and registers each site by name;
// updateTokenVector uses the cell's text as the key to find that record again. The text is
// converted to the site's encoding, percent-escaped and appended to the address, which openUrl
// records with a browser name. The grid must have been built first, since a choice is checked
// against the stored rows.
struct Site {
    const char* name;
    // The typed text goes to these sites, so every address uses https.
    const char* host;
    const char* pathAndQuery;
    Encoding encoding;
};

// The name becomes the row's heading; the sites follow it in this order.
struct Group {
    const char* name;
    std::vector<Site> sites;
};

// The three groups in grid order: web search, translation, education.
const std::vector<Group>& groups() {
    // Built once on first use. addWebSearch, addTranslate and addEducation pick their group by
    // index 0, 1 and 2, so reordering the groups here means changing those numbers too.
    static const std::vector<Group> table = {
        {"搜尋網站",
         {{"Google搜尋", "https://www.google.com", "/search?hl=zh-TW&source=hp&ie=utf-8&oe=utf-8&aq=t&q=",
           SearchEngineCandidateData2D::UTF8},
          {"Yahoo搜尋", "https://tw.search.yahoo.com", "/search?fr=yfp&ei=utf-8&v=0&p=", SearchEngineCandidateData2D::UTF8},
          {"Bing搜尋", "https://www.bing.com", "/search?q=", SearchEngineCandidateData2D::UTF8}}},
        {"翻譯網站",
         {{"Google翻譯", "https://translate.google.com", "/?hl=zh-TW&tab=wT#en|zh-TW|", SearchEngineCandidateData2D::UTF8},
          {"Yahoo翻譯", "https://tw.dictionary.search.yahoo.com",
           "/translate_txt?ei=UTF-8&doit=done&intl=1&lp=zt_en&trtext=", SearchEngineCandidateData2D::UTF8}}},
        {"教育網站",
         {{"國語會筆順查詢", "https://stroke-order.learningweb.moe.edu.tw", "/characterQueryResult.do?word=",
           SearchEngineCandidateData2D::UTF8},
          {"教育部成語典", "https://dict.idioms.moe.edu.tw",
           "/cgi-bin/chengyu/searchResult.cgi?page=0&tf=pho&stype=phrase&select=phrase&Query0=",
           SearchEngineCandidateData2D::Big5},
          {"教育部國語辭典", "https://dict.revised.moe.edu.tw", "/cgi-bin/jdict/search.cgi?r1=v2&QueryString=",
           SearchEngineCandidateData2D::Big5},
          {"維基百科", "https://zh.wikipedia.org", "/zh-tw/", SearchEngineCandidateData2D::UTF8}}},
    };
    return table;
}

// Plain range checks keep the result independent of the locale, and bytes from 0x80 up never
// match, so parts of multi-byte characters get escaped.
bool isAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Steps by whole code points, so a multi-byte character comes back complete; empty text gives an
// empty string.
std::string lastCharacter(const avu8string& text) {
    std::string last;
    for (auto it = text.u8begin(); it != text.u8end();) {
        auto next = it;
        ++next;
        last.assign(it.base(), next.base());
        it = next;
    }
    return last;
}

}  // namespace

SearchEngineCandidateData2D::SearchEngineCandidateData2D(IKeyValueStorage* storage)
    : TwoDCandidateSource("SearchEngine", "網站查詢"), m_storage(storage) {}

AVTwoDCandidateData SearchEngineCandidateData2D::getCandidateData(const ZELTO::TokenVector&) {
    std::vector<std::vector<std::string>> rows;
    rows = addWebSearch(std::move(rows));
    rows = addTranslate(std::move(rows));
    rows = addEducation(std::move(rows));
    // Kept so that updateTokenVector can map a row and column back to the name that was shown.
    m_rows = rows;
    return AVTwoDCandidateData(m_rows);
}

bool SearchEngineCandidateData2D::isCleanupBufAfterClose() { return true; }

std::vector<std::vector<std::string>> SearchEngineCandidateData2D::addWebSearch(std::vector<std::vector<std::string>> rows) {
    return addGroup(std::move(rows), 0);
}

std::vector<std::vector<std::string>> SearchEngineCandidateData2D::addTranslate(std::vector<std::vector<std::string>> rows) {
    return addGroup(std::move(rows), 1);
}

std::vector<std::vector<std::string>> SearchEngineCandidateData2D::addEducation(std::vector<std::vector<std::string>> rows) {
    return addGroup(std::move(rows), 2);
}

std::vector<std::vector<std::string>> SearchEngineCandidateData2D::addGroup(std::vector<std::vector<std::string>> rows,
                                                                           std::size_t group) {
    const Group& g = groups()[group];
    // The group name fills column 0, so the sites begin at column 1; "Bing搜尋" is row 0, column 3.
    std::vector<std::string> row{g.name};
    for (const Site& s : g.sites) {
        // Each site in the table is registered to look up the whole text, not just its last
        // character.
        addWebSiteInfo(s.name, std::string(s.host) + s.pathAndQuery, s.encoding, false);
        row.push_back(s.name);
    }
    rows.push_back(row);
    return rows;
}

SearchEngineCandidateData2D::webSiteInfo SearchEngineCandidateData2D::addWebSiteInfo(const std::string& name,
                                                                                     const std::string& addressTemplate,
                                                                                     urlEncode encoding,
                                                                                     bool lastCharacterOnly) {
    webSiteInfo info{name, addressTemplate, encoding, lastCharacterOnly};
    // emplace leaves an existing record alone, so building the grid again does not replace a site
    // registered earlier under the same name.
    m_sites.emplace(name, info);
    return info;
}

void SearchEngineCandidateData2D::updateTokenVector(IPredictor&, ZELTO::TokenVector& tokens, std::size_t row,
                                                    std::size_t col) {
    // Before the first getCandidateData there are no rows, so any choice ends here and the
    // sentence is kept.
    if (row >= m_rows.size() || col >= m_rows[row].size()) return;
    // A group name has no site: its empty record builds nothing.
    const webSiteInfo info = m_sites[m_rows[row][col]];
    // The text must be read before the sentence is cleared below.
    const avu8string text(tokens.getComposedStringInBuffer());
    openUrl(info, getEncodeString(info.encoding, info.lastCharacterOnly, text));
    tokens.clear();
}

std::string SearchEngineCandidateData2D::getEncodeString(urlEncode encoding, bool lastCharacterOnly,
                                                         const avu8string& text) {
    const std::string source = lastCharacterOnly ? lastCharacter(text) : std::string(text);
    switch (encoding) {
        case UTF8: return urlEncoding(source);
        // Conversion comes before escaping because the escapes spell out bytes: "中" becomes
        // "%A4%A4" in Big5 but "%E4%B8%AD" in UTF-8.
        case Big5: return urlEncoding(U8ToB5(source));
    }
    return std::string();
}

std::string SearchEngineCandidateData2D::urlEncoding(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and index outside the hex
        // digits; the cast prevents that.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c)) {
            out += ch;
        } else if (isAsciiSpace(c)) {
            out += '+';
        } else {
            // The high half of the byte is written first: 0xE4 gives "%E4". Punctuation is escaped
            // as well, so "A-b c" becomes "A%2Db+c".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

void SearchEngineCandidateData2D::openUrl(const webSiteInfo& info, const std::string& encodedText) {
    // Returning here leaves the address and browser of an earlier choice unchanged.
    if (info.addressTemplate.empty()) return;
    m_lastAddress = info.addressTemplate + encodedText;
    // Without a storage the name is empty, and so it is when the setting is missing; both cases
    // take the default below.
    const std::string browser =
        m_storage ? U16ToU8(m_storage->get(L"Software\\Clients\\StartMenuInternet", L"")) : std::string();
    m_lastBrowser = browser.empty() ? "iexplore.exe" : browser;
}
