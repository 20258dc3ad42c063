// A small input method for the client's tests: lower-case letters compose, Return and commits insert.
#pragma once

#include <string>

#include "platform/InputController.h"
#include "platform/SystemServices.h"

namespace ZeltoTermTest {

using namespace ZeltoPlatform;

/// Composes lower-case letters as marked text; Return, a commit request and losing the focus insert
/// it; "!" beeps.
class ComposingController : public InputController {
public:
    explicit ComposingController(Client& client) : m_client(client) {}
    void deactivateServer(Client& client) override { flush(); }
    void commitComposition(Client& client) override { flush(); }
    bool handleEvent(const Event& event, Client& client) override
    {
        if (event.type != EventType::KeyDown || event.characters.empty()) return false;
        const char16_t c = event.characters[0];
        if (c >= u'a' && c <= u'z') {
            m_marked += static_cast<char>(c);
            show();
            return true;
        }
        if (c == u'\r' && !m_marked.empty()) {
            flush();
            return true;
        }
        if (c == u'!') beep();
        return false;
    }

private:
    void show()
    {
        AttributedString text;
        text.appendUTF8(m_marked);
        text.setAttributes(TextRange{0, m_marked.size()}, 1, 0);
        m_client.setMarkedText(text, TextRange{m_marked.size(), 0}, TextRange::notFound());
    }
    void flush()
    {
        if (m_marked.empty()) return;
        m_client.insertText(m_marked, TextRange::notFound());
        m_marked.clear();
    }
    Client& m_client;
    std::string m_marked;
};

}  // namespace ZeltoTermTest
