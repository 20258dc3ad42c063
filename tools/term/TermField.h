// A text field of the terminal client: the platform's text field that also keeps what each step inserted.
#pragma once

#include <string>

#include "platform/TextFieldClient.h"

namespace ZeltoTerm {

class TermField : public ZeltoPlatform::TextFieldClient {
public:
    TermField() : TextFieldClient("org.zelto10.term") {}

    void insertText(const std::string& text, ZeltoPlatform::TextRange replacement) override
    {
        m_inserted += text;
        TextFieldClient::insertText(text, replacement);
    }
    void setMarkedText(const ZeltoPlatform::AttributedString& text, ZeltoPlatform::TextRange selection,
                       ZeltoPlatform::TextRange replacement) override
    {
        m_changed = true;
        TextFieldClient::setMarkedText(text, selection, replacement);
    }

    /// What was inserted since the last takeInserted(), UTF-8; also forgets it.
    std::string takeInserted()
    {
        std::string out;
        out.swap(m_inserted);
        return out;
    }
    /// Whether the input method touched the field since the last call; also forgets it.
    bool takeChanged()
    {
        const bool changed = m_changed || !m_inserted.empty();
        m_changed = false;
        return changed;
    }

private:
    std::string m_inserted;
    bool m_changed = false;
};

}  // namespace ZeltoTerm
