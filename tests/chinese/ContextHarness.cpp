// The host around the Chinese context in the tests.
#include "ContextHarness.h"

#include <gtest/gtest.h>

#include "SqlFixture.h"
#include "chinese/SearchTypingChAdapter.h"
#include "chinese/ZIROZozezizConstrainedContext.h"
#include "platform/Bundle.h"
#include "search_typing/SearchTypingDLLCh.h"
#include "tables/DAOFactory.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace ChineseTest {

// Stored as UTF-8 before the base class applies it, so the tests can compare it with plain string
// literals.
MVBuffer* RecordingBuffer::updateWithSerializedData(const std::wstring& bufferXml)
{
    xml.push_back(U16ToU8(bufferXml));
    return MVBuffer::updateWithSerializedData(bufferXml);
}

MVBuffer* RecordingBuffer::updateWithModel(const AVBufferModel& model)
{
    // The document is written from a copy, since the model comes in as const. The base class still
    // gets the caller's own model.
    AVBufferModel copy = model;
    xml.push_back(U16ToU8(copy.toSerializeXML()));
    return MVBuffer::updateWithModel(model);
}

MVBuffer* RecordingBuffer::send()
{
    // Taken before the base class sends, while outputBuffer still holds the text that is about to
    // go out.
    sent.push_back(outputBuffer);
    return MVBuffer::send();
}

std::string ContextHarness::contentsFolder()
{
    return ZeltoPlatform::findBundleContentsFolder(ZeltoPlatform::executablePath());
}

// HOME is switched in the initializer list, before any line of the body looks up a user folder. On
// missing data the constructor reports a failure and returns early, which leaves context null and
// ready() false.
ContextHarness::ContextHarness(const Settings& globalSettings, const std::string& table, bool learning,
                               TableWrap wrap, bool engineTables)
    : homeVariable("HOME", home.path())
{
    // These objects are shared by the whole process, so whatever an earlier test left in them has
    // to go before new ones are made under the new HOME.
    DAOFactory::lostInstance();
    SearchTypingDLLCh::resetInstance();
    SearchTypingChAdapter::getInstance()->clearRolling();
    const std::string contents = contentsFolder();
    if (contents.empty()) {
        ADD_FAILURE() << "no installed bundle beside the test program";
        return;
    }
    // The folder has to exist before the settings file and the databases are placed in it.
    AVFolder::getInstance()->ensureUserDataFolderExist();
    const std::string userData = AVFolder::getInstance()->userDataDir().toU8();
    store = std::make_unique<AVDictionary>(userData + "/config.xml");
    OVDictionary* global = store->getDict("GlobalSetting");
    for (const auto& s : globalSettings) global->setString(s.first, s.second);
    section = store->getDict("ZIROZozeziz-" + table);

    // For a test without engine tables the path names an entry of the fresh temporary folder that
    // is never created here.
    bridge = std::make_unique<ZtphJBridge>(engineTables ? contents + "/PhTab" : home.file("no-tables"), userData);
    predictor = std::make_unique<Predictor>(bridge.get());
    service = std::make_unique<RecordingService>(section);
    service->learning = learning;
    std::unique_ptr<DAOIMTable> t = DAOFactory::getInstance()->createIMTable(table);
    if (!t) {
        ADD_FAILURE() << "no installed table " << table;
        return;
    }
    // The wrapper takes over the installed table and hands back the one the module will own.
    if (wrap) t = wrap(std::move(t));
    module = std::make_unique<ZIROZozeziz>(table, std::move(t), predictor.get(), section, service.get(), "");
    candidate = std::make_unique<MVCandidate>(section);
    // The adapters are connected to the doubles before start, so output is recorded from the first
    // call on.
    candidate->candidateService = &candidates;
    buffer.composingBuffer = &composing;
    buffer.candidateService = &candidates;
    service->readingBuffer = &reading;
    context.reset(module->newContext());
    context->start(&buffer, candidate.get(), service.get());
}

// Users go before what they point to: the context, the module, the predictor, then the bridge. The
// shared objects are reset here in the body, because HOME and its folder last until the members
// are destroyed afterwards.
ContextHarness::~ContextHarness()
{
    context.reset();
    module.reset();
    predictor.reset();
    bridge.reset();
    DAOFactory::lostInstance();
    SearchTypingDLLCh::resetInstance();
    SearchTypingChAdapter::getInstance()->clearRolling();
}

// The caller owns the result and must drop it before the harness, whose module it came from. Its
// output goes into the same recordings as that of the first context.
std::unique_ptr<OVInputMethodContext> ContextHarness::newContext()
{
    std::unique_ptr<OVInputMethodContext> c(module->newContext());
    c->start(&buffer, candidate.get(), service.get());
    return c;
}

KeyStep ContextHarness::key(OVInputMethodContext& c, const KeyScript::Key& k)
{
    KeyStep step;
    step.name = k.name;
    // The recordings grow over the whole test, so their sizes are noted first and only what lies
    // beyond them is put into the step.
    const std::size_t xmls = buffer.xml.size(), sent = buffer.sent.size(), notices = service->notices.size();
    const std::size_t completed = service->completed.size(), focused = service->focused.size();
    const int beeps = service->beeps;
    // Cleared so that a request left from an earlier key does not make this one build a candidate
    // list.
    buffer.candidateRequested = false;
    // The host's wrapper starts a context that is not started before giving it the key.
    if (!c.isStarted()) c.start(&buffer, candidate.get(), service.get());
    // keyEvent takes a pointer to a command it may change, so it gets a copy and the script's key
    // stays as parsed.
    AVInputCommand command = k.command;
    step.handled = c.keyEvent(&command, &buffer, candidate.get(), service.get());
    // Runs before the results are gathered, so XML pushed while the list is built belongs to this
    // key.
    if (buffer.candidateRequested) c.generateCandidateList(candidate.get());
    step.xml.assign(buffer.xml.begin() + static_cast<std::ptrdiff_t>(xmls), buffer.xml.end());
    for (std::size_t i = sent; i < buffer.sent.size(); ++i) step.committed += buffer.sent[i];
    step.notices.assign(service->notices.begin() + static_cast<std::ptrdiff_t>(notices), service->notices.end());
    step.completed.assign(service->completed.begin() + static_cast<std::ptrdiff_t>(completed),
                          service->completed.end());
    step.focused.assign(service->focused.begin() + static_cast<std::ptrdiff_t>(focused), service->focused.end());
    step.beeps = service->beeps - beeps;
    FrameworkTest::RecordingCandidatePanel* panel = candidates.current;
    // Needs both a visible panel and at least one page shown; a page left from before does not
    // count once the panel is hidden.
    step.page = panel->wantVisible && !panel->displayed.empty() ? panel->displayed.back() : "hidden";
    return step;
}

// A script error fails the test and runs none of its keys. The result is then empty, as it is
// without a context, so callers that index it should check its size or readiness first.
std::vector<KeyStep> ContextHarness::type(const std::string& script)
{
    std::vector<KeyStep> steps;
    const KeyScript::Parsed parsed = KeyScript::parse(script);
    if (!parsed.error.empty()) {
        ADD_FAILURE() << "key script: " << parsed.error << " at " << parsed.position;
        return steps;
    }
    if (!context) return steps;
    for (const KeyScript::Key& k : parsed.keys) steps.push_back(key(*context, k));
    return steps;
}

bool ContextHarness::keySequenceEmpty() const
{
    // No context, or one of another type, counts as having no pending keys.
    auto* c = dynamic_cast<ZIROZozezizConstrainedContext*>(context.get());
    return !c || c->keySequence().isEmpty();
}

std::string ContextHarness::committed() const
{
    std::string all;
    for (const std::string& s : buffer.sent) all += s;
    return all;
}

// Reads the database file directly and not through the search-typing code. Sorting by rowid gives
// the rows a fixed order.
std::vector<std::string> ContextHarness::cachedSentences() const
{
    const std::string path = AVFolder::getInstance()->userDataDir().toU8() + "/SearchTypingDataZH.db";
    TablesTest::SqlFile db(path);
    return db.rows("SELECT sentence || '|' || keystroke || '|' || ime FROM CachedSentences ORDER BY rowid");
}

long long ContextHarness::profileRecords() const
{
    TablesTest::SqlFile db(AVFolder::getInstance()->userDataDir().toU8() + "/profile.db");
    const std::string n = db.value("SELECT count(*) FROM profileDetail");
    // An empty answer counts as zero, because std::stoll throws on an empty string.
    return n.empty() ? 0 : std::stoll(n);
}

}  // namespace ChineseTest
