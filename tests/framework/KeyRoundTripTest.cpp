// One client's keys end to end: a host wrapper drives an engine context through the adapters, and
// the host's buffers and panels show the result.
#include "EngineDoubles.h"
#include "HostDoubles.h"

#include "framework/MVBuffer.h"
#include "framework/MVCandidate.h"
#include "framework/MVService.h"
#include "framework/OVCandidate.h"
#include "framework/OVConstrainedInputMethodContextBase.h"
#include "framework/VovuDezezev/OVEventHandlingContext.h"
#include "framework/VovuDezezev/OVTextBufferCombinator.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "util/AVBufferModel.h"
#include "util/AVInputCommand.h"
#include "util/SinglePageModelOnlyForOS.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace VovuDezezev;

namespace {

// An engine context that types letters, offers candidates from two letters on, and commits on Return.
class LetterContext : public OVConstrainedInputMethodContextBase {
public:
    // Points the base at this object's own model. The key handler below edits m_model directly, so
    // both names must refer to the same text.
    LetterContext() { m_bufferModel = &m_model; }

    // The buffer is kept here because keyEventImpl receives none. It must outlive the session;
    // ContextWrapper passes its own member.
    void startImpl(OVBuffer* buffer, OVCandidate*, OVService*) override { m_output = buffer; }
    void clearImpl(OVConstrainedBuffer*) override { m_model.clear(); }
    void endImpl(OVConstrainedBuffer*) override { m_model.end(); }

    bool keyEventImpl(OVInputCommand* command, OVCandidate*, OVService* service) override
    {
        const int code = command->code();
        // Return on an empty composition falls through: 13 is not a letter either, so the key ends
        // in the notification and is refused.
        if (code == 13 && !m_model.displayString.empty()) {
            // The output text is cleared first because send() leaves it in place; without that, a
            // second commit would send the first word again in front of the new one.
            m_output->clearOutputBuffer()->appendOutputBuffer(m_model.displayString)->send();
            m_model.clear();
            m_model.isAutoCandidateOn = -1;  // clear() keeps the request
            m_pageModel.end();
            return true;
        }
        // The range test runs first, so codes from 128 up never reach isalpha, which is defined
        // only for unsigned char values and EOF.
        if (code < 128 && std::isalpha(code)) {
            m_model.displayString += static_cast<char>(code);
            m_model.cursorPos = static_cast<int>(m_model.displayString.size());
            // Each digit in this text is the length of one word, so "abC" gives "3", a single word
            // over the whole composition.
            m_model.wordBoundaries = std::to_string(m_model.displayString.size());
            // From the second letter on, 0 asks for a candidate list; -1 asks for none.
            // ContextWrapper sees the result as candidateRequested.
            m_model.isAutoCandidateOn = m_model.displayString.size() >= 2 ? 0 : -1;
            m_model.dirty = true;
            // Any open list was built for the shorter text, so it is ended here and rebuilt only
            // if the buffer update asks for one.
            m_pageModel.end();
            return true;
        }
        service->notify("not a letter", true);
        return false;
    }
    void generateCandidateListImpl(AV1DPageModel* pages, bool) override
    {
        std::string upper = m_model.displayString;
        for (char& c : upper) {
            // The cast matters where char is signed, since toupper is undefined for negative
            // values other than EOF.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        pages->setCandidatesAndStart(std::vector<std::string>{m_model.displayString, upper});
    }
    void showcandi(OVCandidate* candidate) override
    {
        // The page model is started by generateCandidateListImpl and ended by each letter and each
        // commit, so this state alone decides between showing and hiding.
        if (m_pageModel.isStarted()) {
            candidate->append(m_pageModel.serializeCurrentPage(true, false))->update()->show();
        } else {
            candidate->hide();
        }
    }

private:
    AVBufferModel m_model;
    OVBuffer* m_output = nullptr;
};

// What the host's context wrapper does around each key.
class ContextWrapper : public OVEventHandlingContext {
public:
    explicit ContextWrapper(OVDictionary* settings) : m_candidate(settings), m_service(settings) {}

    // The engine is not started here; that waits for the first key, which brings the host objects
    // it needs.
    void startSession(OVLoaderService*) override { detach(); }
    void stopSession(OVLoaderService*) override
    {
        // Detaching comes before ending: an update sent while the engine ends then finds no
        // composing buffer, and the host's text stays as it was.
        detach();
        m_engine.end();
    }
    bool handleKey(OVKey* key, OVTextBuffer* reading, OVTextBuffer* composing,
                   OVCandidateService* candidates, OVLoaderService* loader) override
    {
        // The host passes its objects with each key, so the adapters are bound again each time.
        // This also reconnects the buffer after a session was stopped.
        m_buffer.composingBuffer = composing;
        m_buffer.candidateService = candidates;
        m_candidate.candidateService = candidates;
        m_candidate.loaderService = loader;
        m_service.loaderService = loader;
        m_service.readingBuffer = reading;
        // Reset before the key, because the flag is read after it. A request left from an earlier
        // letter would otherwise build a list for a key that updated nothing.
        m_buffer.candidateRequested = false;
        if (!m_engine.isStarted()) {
            m_engine.start(&m_buffer, &m_candidate, &m_service);
        }
        AVKeyModifiers modifiers = 0;
        // Shift is the one modifier carried over to the command, which uses it to choose the
        // letter's case.
        if (key->isShiftPressed()) {
            modifiers |= AVKeyModifierShift;
        }
        AVInputCommand command(static_cast<unsigned int>(key->keyCode()), modifiers,
                               AVInputCommand::NormalKey);
        const bool handled = m_engine.keyEvent(&command, &m_buffer, &m_candidate, &m_service);
        // The request is raised by a buffer update during keyEvent, so the list is generated
        // afterwards, from the text that already includes this key.
        if (m_buffer.candidateRequested) {
            m_engine.generateCandidateList(&m_candidate);
        }
        return handled;
    }
    bool candidateSelected(OVCandidateService*, OVTextBuffer*, OVTextBuffer*, OVLoaderService*,
                           std::size_t, std::size_t) override
    {
        return false;
    }

    bool engineStarted() { return m_engine.isStarted(); }

private:
    void detach()
    {
        m_buffer.composingBuffer = nullptr;
        m_buffer.candidateService = nullptr;
    }

    // The engine is declared last and so destroyed first, while the adapters whose addresses it
    // received still exist.
    MVBuffer m_buffer;
    MVCandidate m_candidate;
    MVService m_service;
    LetterContext m_engine;
};

class KeyRoundTrip : public ::testing::Test {
protected:
    bool type(int code, bool shift = false)
    {
        OVKey key = loader.makeOVKey(code, false, false, false, shift, false, false, false, false,
                                     false);
        return wrapper.handleKey(&key, &reading, &composing, &candidates, &loader);
    }

    // Settings come before the wrapper, which keeps a pointer to them through its adapters, so
    // they are built earlier and destroyed later.
    FrameworkTest::MapDictionary settings;
    FrameworkTest::RecordingLoaderService loader;
    FrameworkTest::RecordingCandidateService candidates;
    OVTextBufferImpl reading;
    OVTextBufferImpl composing;
    ContextWrapper wrapper{&settings};
};

TEST_F(KeyRoundTrip, LettersComposeAndShowAsOneUnderlinedWord)
{
    EXPECT_TRUE(type('a'));
    EXPECT_TRUE(wrapper.engineStarted());
    EXPECT_TRUE(type('B'));
    EXPECT_EQ(composing.composedText(), "ab") << "without Shift the key command lower-cases";
    EXPECT_TRUE(type('c', true));
    EXPECT_EQ(composing.composedText(), "abC") << "with Shift it upper-cases";
    EXPECT_EQ(composing.cursorPosition(), 3u);
    EXPECT_TRUE(composing.shouldUpdate());

    // The reading buffer is empty, so the combined text is the composition alone. Its one word "3"
    // becomes the clause {0, 3}, and the cursor becomes an empty selection at 3.
    const OVTextBufferCombinator combinator(&composing, &reading);
    EXPECT_EQ(combinator.combinedAttributedString().utf8String(), "abC");
    ASSERT_EQ(combinator.combinedAttributedString().clauses().size(), 1u);
    EXPECT_EQ(combinator.combinedAttributedString().clauses()[0].range,
              (ZeltoPlatform::TextRange{0, 3}));
    EXPECT_EQ(combinator.selectionRange(), (ZeltoPlatform::TextRange{3, 0}));
}

TEST_F(KeyRoundTrip, AutomaticCandidatesReachTheVerticalPanel)
{
    type('a');
    EXPECT_TRUE(candidates.vertical.displayed.empty()) << "one letter asks for no list";
    type('b');
    ASSERT_FALSE(candidates.vertical.displayed.empty());
    // The panel records each page as XML; the last entry is the page now on view, read back to
    // compare its items.
    const SinglePageModelOnlyForOS page =
        SinglePageModelOnlyForOS::deserializeFromXML(candidates.vertical.displayed.back());
    EXPECT_EQ(page.items, (std::vector<std::string>{"ab", "AB"}));
    EXPECT_TRUE(candidates.vertical.isVisible());
    EXPECT_EQ(candidates.current, &candidates.vertical);
}

TEST_F(KeyRoundTrip, ReturnCommitsAndHidesTheList)
{
    type('a');
    // The second letter opens the panel, so the later check that it is hidden tests a real change.
    type('b');
    EXPECT_TRUE(type(13));
    EXPECT_TRUE(composing.isCommitted());
    EXPECT_EQ(composing.composedCommittedText(), "ab");
    EXPECT_TRUE(composing.isEmpty());
    EXPECT_FALSE(candidates.vertical.isVisible());
}

TEST_F(KeyRoundTrip, RefusedKeyNotifiesAndBeeps)
{
    type('a');
    // Clears the update mark left by 'a', so the last check speaks only for the refused key.
    composing.finishUpdate();
    EXPECT_FALSE(type('1'));
    EXPECT_EQ(reading.toolTipText(), "not a letter");
    EXPECT_EQ(loader.beeps, 1);
    EXPECT_FALSE(composing.shouldUpdate()) << "an unhandled key sends no buffer";
}

TEST_F(KeyRoundTrip, StopSessionEndsTheEngineAndDetachesTheBuffer)
{
    type('a');
    wrapper.stopSession(&loader);
    EXPECT_FALSE(wrapper.engineStarted());
    EXPECT_EQ(composing.composedText(), "a") << "the ended buffer goes nowhere once detached";
    // The next key restarts the engine, and "c" rather than "ac" shows that no text survived from
    // the ended session.
    EXPECT_TRUE(type('c'));
    EXPECT_EQ(composing.composedText(), "c");
}

}  // namespace
