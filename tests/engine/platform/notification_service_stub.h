// A stand-in for the desktop's notification service: it owns org.freedesktop.Notifications on the bus at
// address, answers Notify as the real service does (with a new id) and keeps what it was asked to show. It
// runs its own GLib loop on a thread of its own for as long as it lives.
#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

// Run, on the service thread, sets up Context and Loop before it reports Ready or Failed under
// Mutex, and the constructor waits for that report. After construction the test's thread can
// therefore read these four without the lock. Notices keeps changing while the loop runs and is
// touched only under Mutex.
class NotificationServiceStub {
 public:
  struct Notice {
    std::string AppName, Summary, Body;
  };

  explicit NotificationServiceStub(std::string address) : Address(std::move(address)) {
    // Started in the body, not in the initializer list: Thread is declared before Mutex and
    // Changed, and Run must not use them before they are constructed.
    Thread = std::thread([this] { Run(); });
    std::unique_lock lock(Mutex);
    // The condition is tested before sleeping, so a report that came before this wait is not
    // missed. Failed is part of it so that a bus that cannot be reached ends the wait too.
    Changed.wait(lock, [this] { return Ready || Failed; });
  }
  ~NotificationServiceStub() {
    // The quit is queued in the context and runs inside the loop. Called directly, it could come
    // between the Ready report and g_main_loop_run, be lost, and leave join waiting forever.
    // Without a Loop, Run ends by itself and joining is enough.
    if (Loop) g_main_context_invoke(Context, [](gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return G_SOURCE_REMOVE; }, Loop);
    Thread.join();
  }
  NotificationServiceStub(const NotificationServiceStub&) = delete;
  NotificationServiceStub& operator=(const NotificationServiceStub&) = delete;

  bool IsReady() const { return Ready; }
  // Returns a copy, so the caller can look through it while further notices arrive.
  std::vector<Notice> Received() {
    std::lock_guard lock(Mutex);
    return Notices;
  }

 private:
  // These eight inputs and the one output have to agree with the format strings in OnMethodCall;
  // GLib checks a call against this description before passing it on.
  static constexpr const char* InterfaceXml =
      "<node><interface name='org.freedesktop.Notifications'>"
      "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
      "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
      "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
      "<arg type='u' direction='out'/></method></interface></node>";

  static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                           GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto* stub = static_cast<NotificationServiceStub*>(self);
    // Each path answers the invocation exactly once, and the answer also gives up the reference to
    // it; a caller left without one would wait until its timeout.
    if (std::string(method) != "Notify") {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.UnknownMethod", method);
      return;
    }
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    // The & makes the strings point into parameters, so they are not freed here and are valid only
    // during this call; the Notice stores copies. The null pointers skip the actions, hints and
    // timeout.
    g_variant_get(parameters, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, nullptr, nullptr,
                  nullptr);
    guint32 id = 0;
    {
      std::lock_guard lock(stub->Mutex);
      stub->Notices.push_back({app, summary, body});
      // The count after adding serves as the id, so the first notice gets 1 and none gets 0. A
      // notice that asks to replace another is added and numbered like the rest.
      id = static_cast<guint32>(stub->Notices.size());
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", id));
  }

  void Run() {
    Context = g_main_context_new();
    // Has to come before the object is registered: GDBus delivers method calls to the context that
    // is the thread's default at that moment, and this is the one the loop below runs.
    g_main_context_push_thread_default(Context);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        Address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(InterfaceXml, nullptr);
    static const GDBusInterfaceVTable vtable = {&OnMethodCall, nullptr, nullptr, {}};
    guint registration = connection ? g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                                        node->interfaces[0], &vtable, this, nullptr, nullptr)
                                    : 0;
    // The name is requested after the object is registered, so a client that sees the name can
    // call Notify at once. A failed connection or registration leaves registration at 0, skips the
    // request and ends in Failed.
    GVariant* owned = registration == 0 ? nullptr
                                        : g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                                      "org.freedesktop.DBus", "RequestName",
                                                                      g_variant_new("(su)", "org.freedesktop.Notifications", 4u),
                                                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000,
                                                                      nullptr, nullptr);
    if (owned) {
      // Loop is created only once the bus has replied; from here on, a non-null Loop is the sign
      // of success for the report, the run and the destructor.
      Loop = g_main_loop_new(Context, false);
      g_variant_unref(owned);
    }
    {
      // Changing the flag under the lock keeps the report from slipping in between the
      // constructor's test and its sleep.
      std::lock_guard lock(Mutex);
      (Loop ? Ready : Failed) = true;
    }
    Changed.notify_all();
    if (Loop) {
      g_main_loop_run(Loop);
      g_main_loop_unref(Loop);
    }
    // Reached when the loop has quit or was never started. The object is withdrawn while the
    // connection is still open, and the context is popped on the thread that pushed it before its
    // last reference goes.
    if (registration != 0) g_dbus_connection_unregister_object(connection, registration);
    g_dbus_node_info_unref(node);
    if (connection) {
      g_dbus_connection_close_sync(connection, nullptr, nullptr);
      g_object_unref(connection);
    }
    g_main_context_pop_thread_default(Context);
    g_main_context_unref(Context);
  }

  std::string Address;
  std::thread Thread;
  GMainContext* Context = nullptr;
  GMainLoop* Loop = nullptr;
  std::mutex Mutex;
  std::condition_variable Changed;
  bool Ready = false;
  bool Failed = false;
  std::vector<Notice> Notices;
};

}  // namespace engine::testing
