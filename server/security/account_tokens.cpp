/*
 * Makes and checks sign-in tokens of the form base64 payload, dot, base64 MAC. Nothing is stored
 * per token: Verify checks the MAC over the decoded payload and reads its fields only when that
 * holds. Both directions use the same key, so replacing it ends the tokens signed with the old
 * one. FromKeyFile also starts libsodium; code that passes a key to the constructor must have done
 * so itself.
 */
#include "server/security/account_tokens.h"

#include <sodium.h>
#include <sys/stat.h>

#include <charconv>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace server {

namespace {

constexpr std::string_view TokenVersion = "v1";
constexpr int Base64 = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::string ToBase64(const unsigned char* bytes, size_t size) {
  // The encoded length counts a closing NUL, which the resize below cuts off.
  std::string out(sodium_base64_ENCODED_LEN(size, Base64), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, Base64);
  out.resize(out.find('\0'));
  return out;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string out(text.size(), '\0');
  size_t size = 0;
  // Decoding shrinks the text (4 characters give 3 bytes), so a buffer of the input's size is
  // enough. With no characters to ignore and no end pointer, a stray character fails the whole
  // call.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &size, nullptr, Base64) != 0)
    return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace

AccountTokens AccountTokens::FromKeyFile(const std::filesystem::path& file) {
  // A repeated start returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  std::array<unsigned char, 32> key{};
  std::ifstream in(file);
  std::string hex;
  if (in >> hex) {
    size_t size = 0;
    // Too few digits can decode without an error, hence the size check.
    if (sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &size, nullptr) != 0 ||
        size != key.size())
      throw std::runtime_error(file.string() + ": the account key must be 64 hexadecimal digits");
    return AccountTokens(key);
  }
  randombytes_buf(key.data(), key.size());
  std::vector<char> text(key.size() * 2 + 1);
  sodium_bin2hex(text.data(), text.size(), key.data(), key.size());
  {
    std::ofstream out(file, std::ios::trunc);
    out << text.data() << "\n";
    if (!out) throw std::runtime_error(file.string() + ": the account key cannot be written");
  }
  chmod(file.c_str(), 0600);
  return AccountTokens(key);
}

std::string AccountTokens::Issue(std::string_view email, int64_t now) const {
  const std::string payload = std::string(TokenVersion) + "|" + std::to_string(now + LifetimeSeconds) + "|" + std::string(email);
  unsigned char mac[crypto_auth_BYTES];
  crypto_auth(mac, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), Key.data());
  return ToBase64(reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) + "." +
         ToBase64(mac, sizeof mac);
}

std::optional<std::string> AccountTokens::Verify(std::string_view token, int64_t now) const {
  // The URL-safe base64 alphabet has no dot, so the first one is the separator.
  const size_t dot = token.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto payload = FromBase64(token.substr(0, dot));
  const auto mac = FromBase64(token.substr(dot + 1));
  // crypto_auth_verify reads a fixed number of bytes, so a MAC of another length must be refused
  // first.
  if (!payload || !mac || mac->size() != crypto_auth_BYTES) return std::nullopt;
  if (crypto_auth_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                         reinterpret_cast<const unsigned char*>(payload->data()), payload->size(), Key.data()) != 0)
    return std::nullopt;
  // Signed by this server: "v1|expires|email".
  const std::string_view text = *payload;
  const size_t first = text.find('|');
  const size_t second = text.find('|', first + 1);
  if (first == std::string_view::npos || second == std::string_view::npos || text.substr(0, first) != TokenVersion)
    return std::nullopt;
  int64_t expires = 0;
  const std::string_view number = text.substr(first + 1, second - first - 1);
  if (std::from_chars(number.data(), number.data() + number.size(), expires).ec != std::errc()) return std::nullopt;
  // A token issued at 1000 expires at 1000 + 2592000 = 2593000: it passes at 2592999 and is
  // refused at 2593000.
  if (now >= expires) return std::nullopt;
  // The e-mail comes last in the payload, so a "|" inside it is kept.
  return std::string(text.substr(second + 1));
}

}  // namespace server
