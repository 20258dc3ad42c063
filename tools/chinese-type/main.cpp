// chinese-type: types each line of key scripts into a fresh Chinese context of one table and prints the committed text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "chinese/Predictor.h"
#include "chinese/SearchTypingChAdapter.h"
#include "chinese/ZIROZozeziz.h"
#include "common/KeyScript.h"
#include "common/ScratchFolder.h"
#include "framework/MVBuffer.h"
#include "framework/MVService.h"
#include "framework/OVCandidate.h"
#include "framework/OVInputMethodContext.h"
#include "framework/VovuDezezev/OVTextBufferImpl.h"
#include "phonetic/ZtphJBridge.h"
#include "platform/Bundle.h"
#include "tables/DAOFactory.h"
#include "util/AVDictionary.h"
#include "util/AVFolder.h"
#include "util/AVUtf8.h"

namespace {

const char kUsage[] =
    "usage: chinese-type [--table NAME] [--trace] < scripts\n"
    "  Each input line is a key script: blank-separated key names (Return Esc BS Del Tab Space Left\n"
    "  Right Up Down Home End PgUp PgDn, KP0..KP9, C-x S-x A-x C-A-x, Alnum, Full, Click:N, Cell:R,C,\n"
    "  Type:T) and quoted texts typed key by key, e.g. '\"su3cl3\" Return'. Each line is typed into a\n"
    "  fresh context over the installed data and a temporary user-data folder; its committed text is\n"
    "  printed on one line.\n"
    "  --table NAME  the input-method table (default bpmf_punctuation)\n"
    "  --trace       before each line's result, one line per key: the key, handled flag, the buffer XML\n"
    "                pushed (\"-\" when none), the page XML or \"hidden\", the notices\n";

// Keeps what the context sends and notices, as the host would show them.
class ToolBuffer : public MVBuffer {
public:
    MVBuffer* updateWithSerializedData(const std::wstring& xml) override
    {
        lastXml = U16ToU8(xml);
        return MVBuffer::updateWithSerializedData(xml);
    }
    MVBuffer* updateWithModel(const AVBufferModel& model) override
    {
        // The XML is made from a copy, so the base class receives the caller's model as it came.
        AVBufferModel document = model;
        lastXml = U16ToU8(document.toSerializeXML());
        return MVBuffer::updateWithModel(model);
    }
    MVBuffer* send() override
    {
        // Collected before the base class handles the send, so whatever that does to outputBuffer
        // cannot lose the text. One line may send several times, hence the appending.
        committed += outputBuffer;
        return MVBuffer::send();
    }
    std::string lastXml;
    std::string committed;
};

class ToolService : public MVService {
public:
    using MVService::MVService;
    void notify(const std::string& message) override { notices.push_back(message); }
    // The flag is dropped; both forms end up in the same list.
    void notify(const std::string& message, bool) override { notices.push_back(message); }
    std::vector<std::string> notices;
};

class ToolCandidate : public OVCandidate {
public:
    OVCandidate* append(const std::string& pageXml) override
    {
        // Replaces the page instead of adding to it, so the trace shows the latest one.
        page = pageXml;
        return this;
    }
    OVCandidate* hide() override
    {
        // The page text stays; the trace looks at the visible flag before it prints a page.
        visible = false;
        return this;
    }
    OVCandidate* show() override
    {
        visible = true;
        return this;
    }
    OVCandidate* update() override { return this; }
    bool onScreen() override { return visible; }
    std::string page;
    bool visible = false;
};

std::string joined(const std::vector<std::string>& texts)
{
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : " | ") + t;
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string tableName = "bpmf_punctuation";
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        // A --table without a name after it fails this test and ends in the usage error below.
        if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc) {
            tableName = argv[++i];
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, otherwise the folder would be made at the root.
    DataBuild::ScratchFolder home(std::string(tmp && *tmp ? tmp : "/tmp") + "/chinese-type-XXXXXX");
    if (home.path().empty()) {
        std::fprintf(stderr, "chinese-type: cannot make a temporary user-data folder\n");
        return 1;
    }
    // Every user file (settings, learned words, search typing, engine user words) goes there.
    setenv("HOME", home.path().c_str(), 1);
    const std::string contents = ZeltoPlatform::bundleContentsFolder();
    // Comes after HOME is set, so the user-data folder is created inside the scratch folder.
    AVFolder::getInstance()->ensureUserDataFolderExist();
    const std::string userData = AVFolder::getInstance()->userDataDir().toU8();

    std::unique_ptr<DAOIMTable> table;
    try {
        // Failure comes in two forms: an exception when the data does not load, and a null table
        // when the name is not found.
        table = DAOFactory::getInstance()->createIMTable(tableName);
    } catch (const DbLoadingFailure& e) {
        std::fprintf(stderr, "chinese-type: %s\n", e.what());
        return 1;
    }
    if (!table) {
        std::fprintf(stderr, "chinese-type: no input-method table %s in %s\n", tableName.c_str(), contents.c_str());
        return 1;
    }
    auto bridge = std::make_unique<ZtphJBridge>(contents + "/PhTab", userData);
    // Not fatal: the run goes on without the engine, so the warning goes to standard error and the
    // results stay clean of it.
    if (!bridge->isKernelOpen()) {
        std::fprintf(stderr, "chinese-type: the engine tables in %s/PhTab do not load; phrases only\n",
                     contents.c_str());
    }
    // Receives a plain pointer; the bridge stays owned here and is released after the last line.
    Predictor predictor(bridge.get());
    AVDictionary settings(userData + "/config.xml");
    OVDictionary* section = settings.getDict("ZIROZozeziz-" + tableName);
    ToolService service(section);
    VovuDezezev::OVTextBufferImpl composing, reading;
    service.readingBuffer = &reading;
    int status = 0;
    {
        // Takes over the table. The enclosing block destroys the module, and the table with it,
        // before the factory and the bridge are released below.
        ZIROZozeziz module(tableName, std::move(table), &predictor, section, &service, "");
        std::string line;
        long number = 0;
        while (std::getline(std::cin, line)) {
            ++number;
            const KeyScript::Parsed script = KeyScript::parse(line);
            // A bad script ends the whole run, but results already printed stand. The position
            // counts from 0 and is shown from 1.
            if (!script.error.empty()) {
                std::fprintf(stderr, "chinese-type: line %ld, column %zu: %s\n", number, script.position + 1,
                             script.error.c_str());
                status = 1;
                break;
            }
            ToolBuffer buffer;
            // The composing buffer is shared by all lines, while the ToolBuffer around it, with
            // its committed text, is new for each.
            buffer.composingBuffer = &composing;
            ToolCandidate candidate;
            std::unique_ptr<OVInputMethodContext> context(module.newContext());
            context->start(&buffer, &candidate, &service);
            for (const KeyScript::Key& k : script.keys) {
                // Copied because keyEvent takes a changeable command and the parsed script is
                // constant.
                AVInputCommand command = k.command;
                // Notices and XML are emptied before each key, so a trace line shows just what
                // that key caused.
                service.notices.clear();
                buffer.lastXml.clear();
                // A key may end the context, and the next one then needs it started again.
                if (!context->isStarted()) context->start(&buffer, &candidate, &service);
                buffer.candidateRequested = false;
                const bool handled = context->keyEvent(&command, &buffer, &candidate, &service);
                // The flag is lowered before the key and tested after it, so candidates are
                // generated only when this key asked for them.
                if (buffer.candidateRequested) context->generateCandidateList(&candidate);
                if (trace) {
                    std::printf("%s\t%s\t%s\t%s\t%s\n", k.name.c_str(), handled ? "handled" : "not handled",
                                buffer.lastXml.empty() ? "-" : buffer.lastXml.c_str(), candidate.visible ? candidate.page.c_str() : "hidden",
                                joined(service.notices).c_str());
                }
            }
            // The context goes first, then the shared predictor and search-typing state is
            // cleared, so that they do not carry one line's typing into the next.
            context.reset();
            predictor.clearAll();
            SearchTypingChAdapter::getInstance()->clearRolling();
            // Printed even when nothing was committed, so each accepted script line has its own
            // result line.
            std::printf("%s\n", buffer.committed.c_str());
        }
    }
    std::fflush(stdout);
    DAOFactory::lostInstance();
    bridge.reset();
    return status;
}
