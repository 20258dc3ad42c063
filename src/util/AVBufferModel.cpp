// The composing buffer as an engine hands it to the host, and its "Buffer" XML.
#include "util/AVBufferModel.h"

#include "util/AVStringToolKit.h"
#include "util/AVUtf8.h"
#include "util/AVXmlReading.h"

#include <tinyxml.h>

void AVBufferModel::clear() {
    markFrom = -1;
    markTo = -1;
    cursorPos = 0;
    codeSetStart = -1;
    dirty = true;
    displayString.clear();
    wordBoundaries.clear();
    codeSet.clear();
    isForceUnderline = false;
}

bool AVBufferModel::isStarted() { return true; }

// All three calls are virtual: a derived buffer that answers false from isStarted keeps its
// content here, and one that overrides clear or setDirty has its own version run.
void AVBufferModel::end() {
    if (isStarted()) {
        clear();
        setDirty(true);
    }
}

void AVBufferModel::setDirty(bool value) { dirty = value; }

// The limit n is the length of the wide text, not the UTF-8 byte count, and a position equal to n
// (after the last character) is valid. An outlying cursor goes to the end, while -1 passes
// through.
void AVBufferModel::clampPositions() {
    const int n = static_cast<int>(U8ToU16(displayString).size());
    if (cursorPos > n || cursorPos < -1) cursorPos = n;
    // An outlying mark goes to 0, not to the end. With n = 3, marks 1 and 9 become 1 and 0, which
    // the pair test below turns into -1 and -1; marks 9 and 2 become 0 and 2.
    if (markFrom > n || markFrom < -1) markFrom = 0;
    if (markTo > n || markTo < -1) markTo = 0;
    // A pair with one end missing or reversed marks nothing; readers would get a negative length.
    if (markFrom == -1 || markTo == -1 || markTo < markFrom) {
        markFrom = -1;
        markTo = -1;
    }
}

std::wstring AVBufferModel::toSerializeXML() {
    // Must come before any position is written, so that the XML and the fields agree afterwards.
    // The dirty flag is left as it was.
    clampPositions();
    using Tk = AVStringToolKit;
    std::string xml;
    xml += "<Buffer DisplayString=\"" + Tk::XMLEscape(displayString) + "\">";
    if (!wordBoundaries.empty()) xml += "<WordBoundaries>" + Tk::XMLEscape(wordBoundaries) + "</WordBoundaries>";
    if (!codeSet.empty())
        xml += "<CodeSet startPosition ='" + std::to_string(codeSetStart) + "'>" + Tk::XMLEscape(codeSet) +
               "</CodeSet>";
    xml += "<MarkFrom>" + std::to_string(markFrom) + "</MarkFrom>";
    xml += "<MarkTo>" + std::to_string(markTo) + "</MarkTo>";
    xml += "<CursorPos>" + std::to_string(cursorPos) + "</CursorPos>";
    // The two elements exclude each other: while the underline is forced, isAutoCandidateOn is not
    // written at all.
    if (isForceUnderline)
        xml += "<IsForceUnderline>1</IsForceUnderline>";
    else
        xml += "<IsAutoCandidateOn>" + std::to_string(isAutoCandidateOn) + "</IsAutoCandidateOn>";
    xml += "</Buffer>";
    return U8ToU16(xml);
}

// Positions are not checked against the display string here; one past the end stays until
// clampPositions or toSerializeXML runs.
AVBufferModel AVBufferModel::deserializeFromXML(const std::string& xml) {
    AVBufferModel model;
    TiXmlDocument doc;
    const TiXmlElement* root = AVXmlReading::parseRoot(doc, xml);
    if (root == nullptr) return model;

    if (const char* display = root->Attribute("DisplayString")) model.displayString = display;
    const char* from = AVXmlReading::childText(root, "MarkFrom");
    const char* to = AVXmlReading::childText(root, "MarkTo");
    // Marks are taken only as a pair; if either element gives no text, both stay -1.
    if (from != nullptr && to != nullptr) {
        model.markFrom = AVXmlReading::readInt(from);
        model.markTo = AVXmlReading::readInt(to);
        // Marks 4 and 2 become -1 and -1, but equal marks such as 2 and 2 are kept.
        if (model.markFrom < 0 || model.markTo < 0 || model.markTo < model.markFrom) {
            model.markFrom = -1;
            model.markTo = -1;
        }
    }
    AVXmlReading::readChildInt(root, "CursorPos", model.cursorPos);
    AVXmlReading::readChildText(root, "WordBoundaries", model.wordBoundaries);
    if (const TiXmlElement* codeSet = root->FirstChildElement("CodeSet")) {
        // The start position is read only along with a text, so an empty CodeSet leaves
        // codeSetStart at -1.
        if (const char* text = codeSet->GetText()) {
            model.codeSet = text;
            if (const char* start = codeSet->Attribute("startPosition")) model.codeSetStart = AVXmlReading::readInt(start);
        }
    }
    AVXmlReading::readChildInt(root, "IsAutoCandidateOn", model.isAutoCandidateOn);
    if (const char* underline = AVXmlReading::childText(root, "IsForceUnderline"))
        model.isForceUnderline = AVXmlReading::readInt(underline) != 0;
    model.dirty = false;
    return model;
}

std::vector<int> AVBufferModel::getWordBoundariesVector() const {
    std::vector<int> out;
    for (char c : wordBoundaries)
        if (c >= '1' && c <= '9') out.push_back(c - '0');
    return out;
}

std::string AVBufferModel::makeWordBoundaries(const std::vector<int>& wordLengths) {
    std::string out;
    for (int length : wordLengths) {
        // A length of 20 gives 9, 9 and 2, so "992"; getWordBoundariesVector reads that back as
        // three words, not one.
        for (int left = length; left > 0; left -= 9) out.push_back(static_cast<char>('0' + (left > 9 ? 9 : left)));
    }
    return out;
}
