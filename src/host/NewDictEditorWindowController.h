// The new-word sheet: a word, its reading filled in by the text-to-phonetic engine, and the word's checks.
#pragma once

#include <string>

#include "host/EditorSheetController.h"
#include "host/UserDictRecords.h"

namespace ZeltoPlatform {
class TextField;
}

/// Layout "NewDictEditor". The word and reading fields show and edit the record.
class NewDictEditorWindowController : public EditorSheetController {
public:
    static const char* const kLayoutName;  // "NewDictEditor"

    NewDictEditorWindowController() : EditorSheetController(kLayoutName) {}

    ZTUserDict::Profile& profile() { return m_profile; }
    void reload() override;
    /// Runs the checks (each stopping at its message); ends with -1002 only when all pass.
    void confirm() override;
    /// Fills the reading from the word through the engine's flat interface; an engine that cannot
    /// load leaves it empty.
    void convertButtonAction();

    /// The first failed check's message key, "" when the word and reading pass: every character
    /// in U+4E00..U+9FFF ("Wrong Word Fromt"), more than one character ("Wrong Word Length"), as
    /// many "-"-separated syllables as characters ("Wrong Word Not Equal Length").
    static std::string check(const std::string& word, const std::string& reading);
    /// The engine's reading of the UTF-8 word, syllables joined by "-"; "" when it gives none.
    static std::string readingOf(const std::string& word);

    /// Outlets the layout sets.
    void setFields(ZeltoPlatform::TextField* word, ZeltoPlatform::TextField* reading) {
        m_wordField = word;
        m_readingField = reading;
    }
    ZeltoPlatform::TextField* wordField() const { return m_wordField; }
    ZeltoPlatform::TextField* readingField() const { return m_readingField; }

private:
    void takeFields();

    ZTUserDict::Profile m_profile;
    ZeltoPlatform::TextField* m_wordField = nullptr;
    ZeltoPlatform::TextField* m_readingField = nullptr;
};
