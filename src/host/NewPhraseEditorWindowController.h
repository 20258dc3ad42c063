// The new-phrase sheet: a key field and a text view of several lines over one phrase template.
#pragma once

#include "host/EditorSheetController.h"
#include "host/PhraseRecord.h"

namespace ZeltoPlatform {
class TextField;
class TextView;
}  // namespace ZeltoPlatform

/// Layout "NewPhraseEditor". Confirm and cancel end the sheet without checks.
class NewPhraseEditorWindowController : public EditorSheetController {
public:
    static const char* const kLayoutName;  // "NewPhraseEditor"

    NewPhraseEditorWindowController() : EditorSheetController(kLayoutName) {}

    PhraseRecord& phraseRecord() { return m_record; }
    void reload() override;
    void confirm() override;
    void cancel() override;

    void setFields(ZeltoPlatform::TextField* key, ZeltoPlatform::TextView* text) {
        m_keyField = key;
        m_textView = text;
    }
    ZeltoPlatform::TextField* keyField() const { return m_keyField; }
    ZeltoPlatform::TextView* textView() const { return m_textView; }

private:
    PhraseRecord m_record;
    ZeltoPlatform::TextField* m_keyField = nullptr;
    ZeltoPlatform::TextView* m_textView = nullptr;
};
