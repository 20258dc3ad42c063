// The new-phrase sheet: a key field and a text view of several lines over one phrase template.
#include "host/NewPhraseEditorWindowController.h"

#include "platform/TextField.h"
#include "platform/TextView.h"

const char* const NewPhraseEditorWindowController::kLayoutName = "NewPhraseEditor";

void NewPhraseEditorWindowController::reload() {
    if (m_keyField) m_keyField->setStringValue(m_record.key);
    if (m_textView) m_textView->setString(m_record.text);
}

void NewPhraseEditorWindowController::confirm() {
    if (m_keyField) m_record.key = m_keyField->stringValue();
    if (m_textView) m_record.text = m_textView->string();
    endSheet(ZeltoPlatform::kModalResponseContinue);
}

void NewPhraseEditorWindowController::cancel() {
    endSheet(ZeltoPlatform::kModalResponseAbort);
}
