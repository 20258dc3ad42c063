// The English typing buffer: typed ASCII text with a caret, and the rules by which finished words leave it.
#pragma once

#include <string>
#include <vector>

#include "util/AVBufferModel.h"
#include "util/Event.h"

class LearningEventManager;

/// Text typed but not yet given to the client, one byte per character, with the caret in cursorPos. A word of
/// four or more letters followed by a blank leaves at once; shorter words wait for the next long word; a blank
/// after a blank or after sentence punctuation sends everything before it. Every text that leaves raises the
/// word-pushed event. Main thread only.
class InputBuffer : public AVBufferModel {
public:
    /// Empty, automatic-candidate value 300.
    InputBuffer();

    /// Empties the characters, then the base clear.
    void clear() override;
    /// The buffer XML with the display string set to the typed characters.
    std::wstring toSerializeXML() override;
    /// Whether any character is held.
    bool isStarted() override;

    /// The typed characters as one text.
    std::string getComposedStringInBuffer() const;
    /// The text is not empty and holds no blank.
    bool isOnlyInputSeq() const;
    /// The word being typed: the text before the caret after its last blank.
    std::string getInputSeq() const;
    bool isInputSeqEmpty() const { return getInputSeq().empty(); }
    /// The text before the caret.
    std::string getExpansionSeq() const;
    /// The position after the last blank before the caret; 0 when none.
    int seqStart() const;
    /// Without its trailing blanks, the part of text after its last blank.
    static std::string getLastToken(const std::string& text);

    /// Inserts one character; see insert(text).
    bool insert(char c);
    /// Inserts text at the caret and pushes what is finished; true when typed punctuation replaced the blank
    /// left behind a chosen candidate.
    bool insert(const std::string& text);
    /// Raises the word-pushed event with text; the characters are not changed.
    void pushWord(const std::string& text);
    /// Pushes every character and clears the buffer.
    void pushAllWord();
    /// Pushes the first n characters (nothing when fewer are held) and learns the last word of them; the caret
    /// is left to the caller.
    void pushWordFromBeginTo(std::size_t n);
    /// Pushes the finished words before the caret.
    void pushWordWhenWordFix();
    /// Replaces the last typedText before the caret by newText (or inserts it at the caret for an empty
    /// typedText) and sends the text before the caret; what followed the caret stays. Nothing when newText is
    /// empty or typedText does not occur before the caret.
    void changeInputSeqToNewString(const std::string& newText, const std::string& typedText);

    /// The new caret, or -1 (nothing changes) at the end.
    int forwardCaret();
    /// The new caret, or -1 (nothing changes) at 0.
    int backwardCaret();
    /// Caret to 0; 0.
    int headCaret();
    /// Caret to the end; the new caret.
    int tailCaret();
    /// Removes the character at the caret; false at the end.
    bool deleteCaret();
    /// Removes the character before the caret; false at 0.
    bool removeOneCharBeforeCaret();
    /// Removes the character at the caret; with none there it logs and removes nothing.
    void removeAtCaret();

    int getCursorPos() const { return cursorPos; }
    const std::string& previousWord() const { return m_previousWord; }
    void setPreviousWord(const std::string& word) { m_previousWord = word; }
    bool pendingBlank() const { return m_pendingBlank; }
    void setPendingBlank(bool on) { m_pendingBlank = on; }
    bool punctuationReplacedBlank() const { return m_punctuationReplacedBlank; }
    void setPunctuationReplacedBlank(bool on) { m_punctuationReplacedBlank = on; }
    void setKeepBlanks(bool on) { m_keepBlanks = on; }
    void setSplitAtPunctuation(bool on) { m_splitAtPunctuation = on; }
    void setNoAutomaticPush(bool on) { m_noAutomaticPush = on; }
    /// Not owned; may be null.
    void setLearning(LearningEventManager* learning) { m_learning = learning; }
    /// Raised with every text that leaves the buffer.
    Event<const std::string&>& wordPushedEvent() { return m_wordPushed; }

private:
    void insertAtCaret(char c);
    void moveCaretBack(std::size_t n);

    std::vector<char> m_tokenChars;
    std::string m_previousWord;
    bool m_pendingBlank = false;
    bool m_punctuationReplacedBlank = false;
    Event<const std::string&> m_wordPushed;
    bool m_keepBlanks = true;
    bool m_splitAtPunctuation = false;
    bool m_noAutomaticPush = false;
    LearningEventManager* m_learning = nullptr;
};
