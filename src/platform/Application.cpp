// The shared application over the main run loop.
#include "platform/Application.h"

#include "platform/RunLoop.h"

namespace ZeltoPlatform {

Application& Application::shared() {
    // The object is never deleted, so references to it stay valid even during static destruction.
    static Application* application = new Application();
    return *application;
}

void Application::run() {
    finishLaunching();
    RunLoop::main().run();
}

void Application::finishLaunching() {
    if (m_launched) return;
    // Set before the delegate is called, so a nested run() or finishLaunching() cannot notify it
    // twice. A delegate set after this point is not told until reset() clears the mark.
    m_launched = true;
    if (m_delegate) m_delegate->applicationDidFinishLaunching(*this);
}

void Application::stop() { RunLoop::main().stop(); }

void Application::activateIgnoringOtherApps(bool ignoringOtherApps) {
    ++m_activations;
    m_lastIgnoring = ignoringOtherApps;
}

void Application::reset() {
    m_delegate = nullptr;
    m_launched = false;
    m_activations = 0;
    m_lastIgnoring = false;
    m_aboutPanels = 0;
}

}  // namespace ZeltoPlatform
