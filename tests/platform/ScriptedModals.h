// A scripted modal responder for one test: unanswered modals and unused answers fail the test.
#pragma once

#include <gtest/gtest.h>

#include "platform/Modals.h"
#include "platform/ScriptedResponder.h"

namespace ZeltoPlatformTest {

/// Installs a ScriptedResponder and clears the modal log; on destruction reports every failure
/// and every answer left unused as a test failure, and restores the default responder.
class ScriptedModals {
public:
    ScriptedModals() {
        ZeltoPlatform::Modals::clearLog();
        ZeltoPlatform::Modals::setResponder(&responder);
    }
    ~ScriptedModals() {
        ZeltoPlatform::Modals::setResponder(nullptr);
        for (const auto& failure : responder.failures()) ADD_FAILURE() << "modal: " << failure;
        for (const auto& unused : responder.unusedAnswers()) ADD_FAILURE() << "modal answer never used: " << unused;
    }
    ScriptedModals(const ScriptedModals&) = delete;
    ScriptedModals& operator=(const ScriptedModals&) = delete;

    const std::vector<ZeltoPlatform::ModalRequest>& log() const { return ZeltoPlatform::Modals::log(); }

    ZeltoPlatform::ScriptedResponder responder;
};

}  // namespace ZeltoPlatformTest
