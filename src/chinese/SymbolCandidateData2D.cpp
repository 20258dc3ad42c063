// The symbol grid: symbols by category from "Zt9symbol.tbl", and the recently used ones.
#include "chinese/SymbolCandidateData2D.h"

#include "chinese/IPredictor.h"
#include "chinese/SymbolTableFile.h"
#include "tables/DAOIMTable.h"
#include "util/AVFolder.h"
#include "util/AVStringToolKit.h"
#include "util/GeneralUtility.h"

namespace {

const wchar_t* const kRecentPath = L"Software\\Morvantix\\Zelto10";
const wchar_t* const kRecentName = L"RegularlyList";
const std::size_t kRecentCount = 8;
const std::size_t kRecentBytes = 50;
const char* const kIdeographicSpace = "\xE3\x80\x80";

// The symbol as a literal, fixed punctuation token that the engine keeps as it is.
void markSymbol(ZELTO::Token& token, const std::string& symbol) {
    token.setWordInUTF8(symbol);
    token.ignoreZelto8ResultFlag = true;
    token.isFixed = true;
    token.isAlphanumeric = true;
    token.isPunctuation = true;
    token.isSymbol = true;
}

// The longest head of text of at most limit bytes that ends between two characters.
std::string headOf(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

SymbolCandidateData2D::SymbolCandidateData2D(IKeyValueStorage* storage)
    : TwoDCandidateSource("Symbol", "符號表"), m_storage(storage) {
    loadRecentlyUsedSymbols();
}

AVTwoDCandidateData SymbolCandidateData2D::getCandidateData(const ZELTO::TokenVector&) {
    const std::string path = U16ToU8(AVFolder::getInstance()->getCopiedUserDataFile(SymbolTableFile::FileName, true));
    std::string error;
    if (SymbolTableFile::readFile(path, m_currentCandidateData2D, error)) {
        m_reportedUnreadable = false;
    } else if (!m_reportedUnreadable) {
        // Said once until the file reads again: the grid opens often and keeps its last rows.
        m_reportedUnreadable = true;
        _grumbleOnly("%s cannot be read (%s); the symbol grid keeps the rows it last read", path.c_str(), error.c_str());
    }
    return AVTwoDCandidateData(m_currentCandidateData2D);
}

bool SymbolCandidateData2D::isCloseAfterSelection() { return m_isReplaceMode; }

std::string SymbolCandidateData2D::getSelectedData(int row, int col) {
    if (col <= 0 || row < 0 || static_cast<std::size_t>(row) >= m_currentCandidateData2D.size()) return std::string();
    const std::vector<std::string>& cells = m_currentCandidateData2D[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size()) return std::string();
    const std::string& cell = cells[static_cast<std::size_t>(col)];
    return cell == kIdeographicSpace ? std::string() : cell;
}

void SymbolCandidateData2D::updateTokenVector(IPredictor& predictor, ZELTO::TokenVector& tokens, std::size_t row,
                                              std::size_t col) {
    // An empty cell would put a token without a character into the sentence.
    const std::string symbol = getSelectedData(static_cast<int>(row), static_cast<int>(col));
    if (symbol.empty()) return;
    if (m_isReplaceMode) {
        changeTokenVector(predictor, tokens, symbol);
    } else {
        insertSymbol(predictor, tokens, symbol);
    }
}

void SymbolCandidateData2D::insertSymbol(IPredictor& predictor, ZELTO::TokenVector& tokens, const avu8string& symbol) {
    ZELTO::TokenPtr token;
    if (predictor.currentIMTable) token = predictor.currentIMTable->createToken();
    if (!token) token = std::make_shared<ZELTO::Token>();
    markSymbol(*token, symbol);
    token->keystrokes = " ";
    token->legalKeystrokes = " ";
    token->charStrVec = {" "};
    tokens.insertBeforeCaret(token);
    setRegularlyList(symbol);
}

void SymbolCandidateData2D::changeTokenVector(IPredictor&, ZELTO::TokenVector& tokens, const avu8string& symbol) {
    // An empty sentence has no caret token (-1) to write to.
    if (tokens.empty()) return;
    ZELTO::Token& token = *tokens[static_cast<std::size_t>(tokens.currentTokenIndex())];
    markSymbol(token, symbol);
    token.charStrVec.push_back(" ");
    token.keystrokes = " ";
    setRegularlyList(symbol);
}

void SymbolCandidateData2D::setRegularlyList(const std::string& symbol) {
    if (symbol.empty()) return;
    std::string kept;
    for (std::size_t i = 0; i < m_recentlyUsed.size(); ++i) {
        if (m_recentlyUsed[i].find(symbol) != std::string::npos) return;
        // A full list loses its oldest entry to the new symbol.
        if (i + 1 >= kRecentCount) continue;
        if (!kept.empty()) kept += ",";
        kept += m_recentlyUsed[i];
    }
    m_recentlyUsed.insert(m_recentlyUsed.begin(), symbol);
    if (m_recentlyUsed.size() > kRecentCount) m_recentlyUsed.resize(kRecentCount);
    const std::string stored = m_recentlyUsed.size() >= 2 ? symbol + "," + kept : symbol;
    if (m_storage) m_storage->set(kRecentPath, kRecentName, U8ToU16(stored));
}

void SymbolCandidateData2D::loadRecentlyUsedSymbols() {
    m_recentlyUsed.clear();
    if (!m_storage) return;
    const std::string text = headOf(U16ToU8(m_storage->get(kRecentPath, kRecentName)), kRecentBytes);
    m_recentlyUsed = AVStringToolKit::splitString(text, ',');
}
