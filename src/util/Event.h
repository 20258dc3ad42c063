// A multicast event: an ordered list of one-argument handlers called in turn.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "util/Function.h"

/// Calls its handlers in the order they were added. Handlers added or removed while the event
/// is being triggered are queued and applied, in the order they were asked for, when the
/// outermost trigger returns. Main thread only.
template <typename A>
class Event {
public:
    using Handler = std::shared_ptr<Function<void, A>>;

    Event() = default;
    /// A copy starts without handlers: handlers stay with the object that registered them.
    Event(Event const&) {}
    /// Assignment keeps this event's own handlers.
    Event& operator=(Event const&) { return *this; }

    /// Registers handler; false when an equal handler is registered or the handle is empty.
    /// During a trigger the handler is queued and true is returned.
    bool addHandler(Handler handler) {
        if (!handler) return false;
        if (m_depth > 0) {
            m_pending.emplace_back(Change::Add, std::move(handler));
            return true;
        }
        return _addHandler(handler);
    }

    /// Unregisters the first handler equal to handler; nothing when none is. Queued during a trigger.
    void removeHandler(Handler handler) {
        if (!handler) return;
        if (m_depth > 0) {
            m_pending.emplace_back(Change::Remove, std::move(handler));
            return;
        }
        _removeHandler(handler);
    }

    /// Appends handler unless a registered one equals it; true when appended.
    bool _addHandler(Handler const& handler) {
        for (auto const& registered : m_handlers) {
            if (registered->equals(*handler)) return false;
        }
        m_handlers.push_back(handler);
        return true;
    }

    /// Erases the first registered handler that equals handler.
    void _removeHandler(Handler const& handler) {
        for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
            if ((*it)->equals(*handler)) {
                m_handlers.erase(it);
                return;
            }
        }
    }

    /// Calls every handler with the argument; an exception from a handler passes out after the
    /// queued changes have been applied.
    void trigger(A argument) {
        ++m_depth;
        try {
            for (std::size_t i = 0; i < m_handlers.size(); ++i) {
                Handler handler = m_handlers[i];
                (*handler)(argument);
            }
        } catch (...) {
            finishTrigger();
            throw;
        }
        finishTrigger();
    }

private:
    enum class Change { Add, Remove };

    void finishTrigger() {
        if (--m_depth != 0) return;
        // Applying a change calls no handler, so nothing can be queued during this pass.
        std::vector<std::pair<Change, Handler>> pending;
        pending.swap(m_pending);
        for (auto const& change : pending) {
            if (change.first == Change::Add) {
                _addHandler(change.second);
            } else {
                _removeHandler(change.second);
            }
        }
    }

    std::vector<Handler> m_handlers;
    std::vector<std::pair<Change, Handler>> m_pending;
    std::int32_t m_depth = 0;
};
