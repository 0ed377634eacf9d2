/*
 * Sends each notification as one blocking Notify call over a private session bus connection. Send
 * opens the bus, makes the call, closes the bus and judges success by whether a reply came. The
 * small deleters tie GLib's reference counts and errors to unique_ptr, so each early return
 * releases what it holds. SaidUnavailable carries over between calls to keep the log to one line.
 */
#include "engine/platform/freedesktop_notification_sender.h"

#include <gio/gio.h>

#include <memory>

#include "engine/platform/error_log.h"

namespace engine {

namespace {

struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPointer = std::unique_ptr<GError, ErrorFree>;

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using ConnectionPointer = std::unique_ptr<GDBusConnection, ObjectUnref>;

struct VariantUnref {
  void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
using VariantPointer = std::unique_ptr<GVariant, VariantUnref>;

// The session bus of this process's environment, on a connection of its own (GDBus's shared one would keep
// the first bus it met for the life of the process).
ConnectionPointer OpenSessionBus(GError** error) {
  // GLib allocates the address string, so g_free has to release it.
  std::unique_ptr<gchar, decltype(&g_free)> address(
      g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error), &g_free);
  if (!address) return nullptr;
  // A connection made from an address is not yet a bus client; the MESSAGE_BUS_CONNECTION flag has
  // GDBus register it with the bus, which calls to a named service need.
  return ConnectionPointer(g_dbus_connection_new_for_address_sync(
      address.get(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, error));
}

}  // namespace

bool FreedesktopNotificationSender::Send(std::string_view title, std::string_view body) {
  // Shared by opening and calling: the call is made only when opening succeeded, so at most one of
  // them sets it.
  GError* rawError = nullptr;
  ConnectionPointer bus = OpenSessionBus(&rawError);
  VariantPointer reply;
  if (bus) {
    // GVariant's "s" needs null-terminated text, which a string_view does not promise.
    const std::string summary(title), text(body);
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    // The 0 replaces no earlier notification, the null builder is an empty action list, and -1
    // leaves the display time to the service. The result is a floating reference that the call
    // takes over, so it is not wrapped in a VariantPointer.
    GVariant* arguments = g_variant_new("(susssasa{sv}i)", AppName.c_str(), 0u, "", summary.c_str(), text.c_str(),
                                        nullptr, &hints, -1);
    reply.reset(g_dbus_connection_call_sync(bus.get(), "org.freedesktop.Notifications",
                                            "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                            "Notify", arguments, G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
                                            TimeoutMilliseconds, nullptr, &rawError));
    // Passes no error slot, so a failed close cannot overwrite the call's error.
    g_dbus_connection_close_sync(bus.get(), nullptr, nullptr);
  }
  // Takes ownership of the error, if any, so it is freed on both returns.
  ErrorPointer error(rawError);
  if (reply) return true;
  if (!SaidUnavailable) {
    SaidUnavailable = true;
    ErrorLog::Write(std::string("No desktop notification service answers on the session bus, so timers that end "
                                "while the game is in the background are not announced: ") +
                    (error ? error->message : "no session bus"));
  }
  return false;
}

std::unique_ptr<NotificationSender> NotificationSender::ForThisDevice(std::string appName) {
  return std::make_unique<FreedesktopNotificationSender>(std::move(appName));
}

}  // namespace engine
