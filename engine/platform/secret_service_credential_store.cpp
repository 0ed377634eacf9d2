#include "engine/platform/secret_service_credential_store.h"

#ifdef TIERLANDS_HAVE_LIBSECRET

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/error_log.h"

namespace engine {

namespace {
const SecretSchema* Schema() {
  static const SecretSchema schema = {
      "org.tierlands.Credential",
      SECRET_SCHEMA_NONE,
      {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &schema;
}

// GLib would otherwise try to launch a bus of its own when the session has none.
bool SessionBusExists() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  return runtime != nullptr && std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ignored);
}

// Logs what went wrong with the key's item; libsecret's messages describe the service, never the value.
void LogFailure(std::string_view action, std::string_view key, GError* error) {
  ErrorLog::Write("Credentials: Secret Service could not " + std::string(action) + " \"" + std::string(key) +
                  "\": " + (error != nullptr ? error->message : "unknown error"));
  g_clear_error(&error);
}
}  // namespace

bool SecretServiceCredentialStore::Answers(int timeoutMilliseconds) {
  if (!SessionBusExists()) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // No auto-start: a keyring the bus would launch on demand may have no unlocked collection and no way to
  // ask for one (no display), and would then refuse every secret. Only a service already running counts.
  GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                                "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
                                                G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMilliseconds, nullptr, &error);
  g_object_unref(bus);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

std::optional<std::string> SecretServiceCredentialStore::Get(std::string_view key) {
  std::string name(key);
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  if (error != nullptr) {
    LogFailure("read", key, error);
    return std::nullopt;
  }
  if (secret == nullptr) return std::nullopt;
  std::string value(secret);
  secret_password_free(secret);
  ErrorLog::TreatAsSecret(value);
  return value;
}

bool SecretServiceCredentialStore::Set(std::string_view key, std::string_view secret) {
  std::string name(key);
  std::string value(secret);
  ErrorLog::TreatAsSecret(value);
  std::string label = "Tierlands " + name;
  GError* error = nullptr;
  gboolean stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(),
                                               nullptr, &error, "key", name.c_str(), nullptr);
  if (!stored || error != nullptr) {
    LogFailure("store", key, error);
    return false;
  }
  return true;
}

bool SecretServiceCredentialStore::Delete(std::string_view key) {
  std::string name(key);
  GError* error = nullptr;
  secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
  if (error != nullptr) {
    LogFailure("delete", key, error);
    return false;
  }
  return true;
}

}  // namespace engine

#endif
