// The website lookup grid: groups of sites, each building a query address from the composition.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chinese/TwoDCandidateSource.h"
#include "util/IKeyValueStorage.h"

/// Rows of web search, translation and education sites. Choosing a site encodes the composed
/// text as the site wants, builds its address and drops the composition; nothing is opened.
class SearchEngineCandidateData2D : public TwoDCandidateSource {
public:
    /// How a site wants the text.
    enum urlEncode : std::int32_t { Big5 = 0, UTF8 = 1 };

    /// One site: its name, its query address (the encoded text follows it), its encoding, and
    /// whether only the text's last character is looked up.
    struct webSiteInfo {
        std::string name;
        std::string addressTemplate;
        urlEncode encoding = UTF8;
        bool lastCharacterOnly = false;
    };

    /// Takes the storage (owned), asked for the browser's name.
    explicit SearchEngineCandidateData2D(IKeyValueStorage* storage);

    /// The three groups of sites, whatever is composed.
    AVTwoDCandidateData getCandidateData(const ZELTO::TokenVector& tokens) override;
    /// Empties the composition and the pending keys after the grid closes.
    bool isCleanupBufAfterClose() override;
    /// Builds the chosen site's address from the composed text, then clears the sentence; a
    /// group name (column 0) builds nothing yet still clears it. Nothing outside the rows.
    void updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                           std::size_t col) override;

    /// The rows with the group appended; its sites registered.
    std::vector<std::vector<std::string>> addWebSearch(std::vector<std::vector<std::string>> rows);
    std::vector<std::vector<std::string>> addTranslate(std::vector<std::vector<std::string>> rows);
    std::vector<std::vector<std::string>> addEducation(std::vector<std::vector<std::string>> rows);
    /// Registers a site under its name unless one is there; the record made.
    webSiteInfo addWebSiteInfo(const std::string& name, const std::string& addressTemplate, urlEncode encoding,
                               bool lastCharacterOnly);
    /// The text (UTF-8), or its last character, escaped in the encoding; "" for another encoding.
    static std::string getEncodeString(urlEncode encoding, bool lastCharacterOnly, const avu8string& text);
    /// ASCII letters and digits stay, white space becomes "+", every other byte "%XX".
    static std::string urlEncoding(const std::string& bytes);
    /// Builds the address and the browser's name; nothing for a site without an address.
    void openUrl(const webSiteInfo& info, const std::string& encodedText);

    /// The address the last choice built ("" when none); it is never opened.
    const std::string& lastAddress() const { return m_lastAddress; }
    /// The browser the last address would be handed to.
    const std::string& lastBrowser() const { return m_lastBrowser; }

private:
    std::vector<std::vector<std::string>> addGroup(std::vector<std::vector<std::string>> rows, std::size_t group);

    std::vector<std::vector<std::string>> m_rows;
    std::map<std::string, webSiteInfo> m_sites;
    std::unique_ptr<IKeyValueStorage> m_storage;
    std::string m_lastAddress;
    std::string m_lastBrowser;
};
