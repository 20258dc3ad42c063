// The engine type the IBus factory makes, its calls handed to the instance's context, and the
// connection to the daemon.
#include "platform/IBusServer.h"

#include <glib-unix.h>
#include <ibus.h>

#include <csignal>
#include <vector>

#include "platform/GLibRunLoopSource.h"
#include "platform/IBusEngineContext.h"
#include "platform/RunLoop.h"

namespace ZeltoPlatform {

// Lets initEngine() find the server, because GObject's instance initializer gets no argument of
// ours.
IBusServer* IBusServer::s_current = nullptr;

namespace {

// The parent has to stay the first member: GObject requires it, and the casts between IBusEngine
// and ZeltoEngine rely on both starting at the same address.
struct ZeltoEngine {
    IBusEngine parent;
    IBusEngineContext* context;
};

struct ZeltoEngineClass {
    IBusEngineClass parent;
};

// Filled in by initEngineClass() and needed by destroyEngine() to chain up.
IBusObjectClass* g_parentObjectClass = nullptr;

// Null when the engine was made without a server and after destroyEngine(), so the callbacks test
// it before use.
IBusEngineContext* contextOf(IBusEngine* engine) { return reinterpret_cast<ZeltoEngine*>(engine)->context; }

gboolean processKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint state)
{
    IBusEngineContext* context = contextOf(engine);
    return context && context->processKeyEvent(keyval, keycode, state) ? TRUE : FALSE;
}

// The class slots are plain C function pointers without user data, so the method to call is fixed
// at compile time and each instantiation is a function of its own.
template <void (IBusEngineContext::*member)()>
void forward(IBusEngine* engine)
{
    if (IBusEngineContext* context = contextOf(engine)) (context->*member)();
}

template <unsigned keyval>
void pressKey(IBusEngine* engine)
{
    if (IBusEngineContext* context = contextOf(engine)) context->pressKey(keyval);
}

void setCursorLocation(IBusEngine* engine, gint x, gint y, gint width, gint height)
{
    if (IBusEngineContext* context = contextOf(engine)) context->setCursorLocation(x, y, width, height);
}

void propertyActivate(IBusEngine* engine, const gchar* name, guint state)
{
    if (IBusEngineContext* context = contextOf(engine)) context->activateProperty(name ? name : "");
}

void candidateClicked(IBusEngine* engine, guint index, guint button, guint state)
{
    if (IBusEngineContext* context = contextOf(engine)) context->clickCandidate(index);
}

// The context goes first because it needs a live engine, and the parent's destroy runs last.
// Clearing the pointer turns later callbacks into no-ops and makes a second delete harmless.
void destroyEngine(IBusObject* object)
{
    auto* engine = reinterpret_cast<ZeltoEngine*>(object);
    delete engine->context;
    engine->context = nullptr;
    g_parentObjectClass->destroy(object);
}

void initEngineClass(gpointer klass, gpointer)
{
    g_parentObjectClass = IBUS_OBJECT_CLASS(g_type_class_peek_parent(klass));
    IBUS_OBJECT_CLASS(klass)->destroy = destroyEngine;
    IBusEngineClass* engine = IBUS_ENGINE_CLASS(klass);
    engine->process_key_event = processKeyEvent;
    engine->focus_in = forward<&IBusEngineContext::focusIn>;
    engine->focus_out = forward<&IBusEngineContext::focusOut>;
    engine->reset = forward<&IBusEngineContext::reset>;
    // Disabling an engine ends the composition just as losing the focus does.
    engine->disable = forward<&IBusEngineContext::focusOut>;
    engine->set_cursor_location = setCursorLocation;
    engine->page_up = pressKey<IBUS_KEY_Page_Up>;
    engine->page_down = pressKey<IBUS_KEY_Page_Down>;
    engine->cursor_up = pressKey<IBUS_KEY_Up>;
    engine->cursor_down = pressKey<IBUS_KEY_Down>;
    engine->property_activate = propertyActivate;
    engine->candidate_clicked = candidateClicked;
}

void initEngine(GTypeInstance* instance, gpointer)
{
    auto* engine = reinterpret_cast<ZeltoEngine*>(instance);
    IBusServer* server = IBusServer::current();
    // The context is created together with the engine instance, so it is in place before any
    // callback can reach that instance.
    engine->context = server ? server->makeContext(&engine->parent) : nullptr;
}

GType engineType()
{
    // A GType name can be registered only once per process; the static keeps later calls from
    // trying again.
    static GType type = g_type_register_static_simple(IBUS_TYPE_ENGINE, "ZeltoIBusEngine", sizeof(ZeltoEngineClass),
                                                      initEngineClass, sizeof(ZeltoEngine), initEngine, GTypeFlags(0));
    return type;
}

void onDisconnected(IBusBus*, gpointer data) { static_cast<IBusServer*>(data)->stop(); }

// GLib calls this from the main loop and not inside the signal handler, so quitting the loop here
// is allowed. The source stays installed because run() removes it by its id.
gboolean onSignal(gpointer data)
{
    static_cast<IBusServer*>(data)->stop();
    return G_SOURCE_CONTINUE;
}

}  // namespace

IBusServer::IBusServer(InputMethodServer& server, IBusPanelSource& panel) : m_server(server), m_panel(panel)
{
    s_current = this;
    ibus_init();
    m_loop = g_main_loop_new(nullptr, FALSE);
    m_runLoopSource = std::make_unique<GLibRunLoopSource>(RunLoop::main());
    m_observer = RunLoop::main().addEventObserver([this] { flushAll(); });
}

IBusServer::~IBusServer()
{
    // Removed first, so that no flushAll() runs while the contexts are being taken down.
    RunLoop::main().removeEventObserver(m_observer);
    // The controllers go before the module manager does; the engines may outlive this object.
    const std::set<IBusEngineContext*> contexts = m_contexts;
    // Walks the copy, so that a context leaving m_contexts through forget() cannot invalidate the
    // iteration.
    for (IBusEngineContext* context : contexts) context->detach();
    // Flushed but not closed, as the file belongs to whoever set it.
    if (m_times) std::fflush(m_times);
    if (m_factory) g_object_unref(m_factory);
    if (m_bus) g_object_unref(m_bus);
    m_runLoopSource.reset();
    g_main_loop_unref(m_loop);
    if (s_current == this) s_current = nullptr;
}

bool IBusServer::connect(const std::string& address, std::string& error)
{
    if (address.empty()) {
        error = "no IBus daemon address given";
        return false;
    }
    // libibus reads the address from the environment only.
    ::setenv("IBUS_ADDRESS", address.c_str(), 1);
    // Created after the address is set. On a failed connection the bus object is kept and the
    // destructor releases it.
    m_bus = ibus_bus_new();
    if (!ibus_bus_is_connected(m_bus)) {
        error = "cannot connect to the IBus daemon at " + address;
        return false;
    }
    g_signal_connect(m_bus, "disconnected", G_CALLBACK(onDisconnected), this);
    return true;
}

bool IBusServer::registerComponent(const IBusComponentInfo& info, std::string& error)
{
    GDBusConnection* connection = m_bus ? ibus_bus_get_connection(m_bus) : nullptr;
    if (!connection) {
        error = "not connected to the IBus daemon";
        return false;
    }
    m_factory = ibus_factory_new(connection);
    // A new factory carries a floating reference; sinking it gives this object the reference that
    // its destructor drops.
    g_object_ref_sink(m_factory);
    // The engine is added before the bus name is requested, so the factory can already make it
    // once the daemon sees the name.
    ibus_factory_add_engine(m_factory, info.engineName.c_str(), engineType());
    // Started from the component file, the daemon waits for the component's name.
    if (ibus_bus_request_name(m_bus, info.componentName.c_str(), 0) == 0) {
        error = "cannot take the bus name " + info.componentName;
        return false;
    }
    IBusComponent* component = newIBusComponent(info);
    const gboolean registered = ibus_bus_register_component(m_bus, component);
    g_object_unref(component);
    if (!registered) {
        error = "the IBus daemon refused the component " + info.componentName;
        return false;
    }
    return true;
}

void IBusServer::run()
{
    const guint term = g_unix_signal_add(SIGTERM, onSignal, this);
    const guint interrupt = g_unix_signal_add(SIGINT, onSignal, this);
    // Tested again because a quit before the loop runs has no lasting effect: had the daemon gone
    // away earlier, its "disconnected" signal would be spent and the loop would wait on.
    if (m_bus && ibus_bus_is_connected(m_bus)) g_main_loop_run(m_loop);
    g_source_remove(term);
    g_source_remove(interrupt);
}

void IBusServer::stop() { g_main_loop_quit(m_loop); }

// The engine owns the context and deletes it in destroyEngine(); m_contexts merely lists it for
// flushAll() and for the detaching in the destructor.
IBusEngineContext* IBusServer::makeContext(IBusEngine* engine)
{
    auto* context = new IBusEngineContext(engine, *this);
    m_contexts.insert(context);
    return context;
}

void IBusServer::recordTime(long microseconds)
{
    if (m_times) std::fprintf(m_times, "%ld\n", microseconds);
}

void IBusServer::flushAll()
{
    for (IBusEngineContext* context : m_contexts) context->flush();
}

}  // namespace ZeltoPlatform
