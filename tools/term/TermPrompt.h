// Questions put to the person at the terminal, each answered before the program goes on, and the modal responder over them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ModalResponder.h"

namespace ZeltoTerm {

/// Asks through two callbacks: one shows the question's lines (the screen redrawn with them; no
/// lines once it is answered), the other waits for the next key as a key-script name ("a", "Space", "Return", "Esc", "BS",
/// "\"é\""), "" when the terminal went away.
class TermPrompt {
public:
    using Show = std::function<void(const std::vector<std::string>& lines)>;
    using ReadKey = std::function<std::string()>;

    TermPrompt(Show show, ReadKey readKey) : m_show(std::move(show)), m_readKey(std::move(readKey)) {}

    /// Lets the person type a line: printable keys append, BS deletes the last character, Return
    /// accepts. False on Esc or a lost terminal, text then unchanged. text starts as given.
    bool readLine(const std::vector<std::string>& question, std::string& text);
    /// Shows the choices numbered from 1 and reads a number; Return alone takes the first. The
    /// index from 0; -1 on Esc, a lost terminal or no choices.
    int choose(const std::vector<std::string>& question, const std::vector<std::string>& choices);

    /// The text a key name types; empty for keys that type nothing (Return, C-a, F2).
    static std::string typedText(const std::string& key);

private:
    Show m_show;
    ReadKey m_readKey;
};

/// Puts every modal to the person: an alert's buttons to choose from (Esc cancels), a panel's
/// path to type (its allowed types shown; an empty path or Esc cancels).
class TerminalResponder : public ZeltoPlatform::ModalResponder {
public:
    explicit TerminalResponder(TermPrompt& prompt) : m_prompt(prompt) {}
    ZeltoPlatform::ModalAnswer answer(const ZeltoPlatform::ModalRequest& request) override;

private:
    TermPrompt& m_prompt;
};

}  // namespace ZeltoTerm
