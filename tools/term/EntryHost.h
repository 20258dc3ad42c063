// The terminal client's host: the program entry's server start-up and run, in this process.
#pragma once

#include "host/ZeltoEntry.h"
#include "term/TermHost.h"

namespace ZeltoTerm {

class EntryHost : public TermHost {
public:
    int startUp() override;
    ZeltoPlatform::InputMethodServer& server() override { return *m_server.server; }
    int run(std::function<void()> loaded) override;
    void stop() override;
    bool selectOutputFilter(const std::string& identifier) override;
    std::string statusText() override;

private:
    ZeltoEntry::Server m_server;
    bool m_sourceInstalled = false;
};

}  // namespace ZeltoTerm
