/*
 * Turns the target of a GET or HEAD request into a response read from disk, or returns none for
 * the API's paths. Answer has RelativeFile decode and check the target as text, then resolves the
 * result on disk and compares it with Root, so a path passes both checks before any contents are
 * read. A compressed sibling is tried for the body first and the plain file last, while the media
 * type and cache lifetime follow the plain file's resolved name. Root is the only member and stays
 * as the constructor set it.
 */
#include "server/http/web_files.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

namespace server {

namespace {

constexpr std::string_view HashedLifetime = "public, max-age=31536000, immutable";
constexpr std::string_view CurrentLifetime = "no-cache";

HttpResponse NotFound() {
  HttpResponse response;
  response.Status = 404;
  response.ContentType = "text/plain; charset=utf-8";
  response.Body = "no such file\n";
  response.Route = "web";
  return response;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path with its %XX escapes decoded, once; none when an escape is malformed or decodes to a slash
// (a "%2F" would hide a segment boundary from the check below).
std::optional<std::string> Decoded(std::string_view path) {
  std::string decoded;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      decoded += path[i];
      continue;
    }
    // Both digits must lie inside the path: for "a%4", i is 1 and the size 3, so 3 >= 3 refuses it
    // before path[i + 2] is read.
    if (i + 2 >= path.size()) return std::nullopt;
    const int high = HexValue(path[i + 1]), low = HexValue(path[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const char c = static_cast<char>(high * 16 + low);
    if (c == '/') return std::nullopt;
    decoded += c;
    // The loop's own ++i passes the percent sign and this passes the digits. Decoded output is not
    // scanned again, so "%252e" ends as the literal text "%2e".
    i += 2;
  }
  return decoded;
}

// The path below the root ("index.html", "sub/a.js"), or none when a segment could climb out or is unusual.
std::optional<std::filesystem::path> RelativeFile(std::string_view target) {
  // The query is cut off before decoding, so an encoded "%3F" stays part of the file name.
  std::string_view path = target.substr(0, target.find_first_of("?#"));
  if (!path.starts_with('/')) return std::nullopt;
  const std::optional<std::string> decoded = Decoded(path.substr(1));
  // The explicit length 2 keeps the NUL in the searched set; a plain literal would end before it.
  if (!decoded || decoded->find_first_of(std::string_view("\\\0", 2)) != std::string::npos) return std::nullopt;
  std::filesystem::path relative;
  std::string_view rest = *decoded;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view segment = rest.substr(0, slash);
    if (segment == "." || segment == "..") return std::nullopt;
    // A trailing slash does not reach this test: after "sub/" the rest is empty and the loop ends.
    if (segment.empty() && slash != std::string_view::npos) return std::nullopt;  // "a//b"
    relative /= std::string(segment);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  // "sub/" becomes "sub/index.html", while "sub" stays as it is and, if it is a folder, is later
  // refused as no regular file.
  if (decoded->empty() || decoded->ends_with('/')) relative /= "index.html";
  return relative;
}

std::string_view MediaType(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".js") return "text/javascript; charset=utf-8";
  if (extension == ".wasm") return "application/wasm";
  if (extension == ".webmanifest") return "application/manifest+json";
  if (extension == ".json") return "application/json";
  if (extension == ".svg") return "image/svg+xml";
  if (extension == ".png") return "image/png";
  if (extension == ".css") return "text/css; charset=utf-8";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";  // the game's packed content (.data), the API key file
}

// "name.0123456789ab.ext": twelve lowercase hexadecimal digits between two dots.
bool IsHashedName(const std::string& name) {
  const size_t first = name.find('.');
  const size_t second = first == std::string::npos ? std::string::npos : name.find('.', first + 1);
  if (second == std::string::npos || second - first - 1 != 12) return false;
  for (size_t i = first + 1; i < second; ++i) {
    // HexValue takes both cases, so capitals are ruled out separately.
    if (HexValue(name[i]) < 0 || (name[i] >= 'A' && name[i] <= 'F')) return false;
  }
  return true;
}

// Whether the Accept-Encoding value takes coding (with no "q=0").
bool Accepts(const std::string* acceptEncoding, std::string_view coding) {
  if (!acceptEncoding) return false;
  std::string_view rest = *acceptEncoding;
  while (!rest.empty()) {
    const size_t comma = rest.find(',');
    std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    while (item.starts_with(' ')) item.remove_prefix(1);
    const size_t semicolon = item.find(';');
    std::string_view name = item.substr(0, semicolon);
    while (name.ends_with(' ')) name.remove_suffix(1);
    // The first member with this name decides; later ones are not looked at.
    if (name != coding) continue;
    const std::string_view parameters = semicolon == std::string_view::npos ? "" : item.substr(semicolon);
    return parameters.find("q=0") == std::string_view::npos || parameters.find("q=0.") != std::string_view::npos;
  }
  return false;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  // An empty file is no failure: inserting nothing marks contents as failed, not in, so the result
  // is an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(contents).str();
}

}  // namespace

// Throws when the folder does not exist. Root has to be canonical because Answer compares it with
// canonical file paths.
WebFiles::WebFiles(const std::filesystem::path& root) : Root(std::filesystem::canonical(root)) {}

std::optional<HttpResponse> WebFiles::Answer(const HttpRequest& request) const {
  const std::string_view path = std::string_view(request.Target).substr(0, request.Target.find('?'));
  // The slash in "/api/" matters: "/apiary.html" is still looked up as a web file.
  if (path.starts_with("/api/") || path == "/api" || path == "/healthz" || path == "/readyz") return std::nullopt;
  if (request.Method != "GET" && request.Method != "HEAD") {
    HttpResponse refused = NotFound();
    refused.Status = 405;
    refused.Body = "the web files are read with GET\n";
    refused.Headers.emplace_back("Allow", "GET, HEAD");
    return refused;
  }
  const std::optional<std::filesystem::path> relative = RelativeFile(request.Target);
  if (!relative) return NotFound();

  // Resolved through every symbolic link, the file must still be inside the root.
  const auto inside = [this](const std::filesystem::path& file) -> std::optional<std::filesystem::path> {
    std::error_code error;
    // With the error code passed in, a missing file ends as none and so a 404, not as an
    // exception.
    const std::filesystem::path real = std::filesystem::canonical(Root / file, error);
    if (error || !std::filesystem::is_regular_file(real, error)) return std::nullopt;
    // The comparison goes by whole path components, so with the root "/srv/web" the file
    // "/srv/web2/a.js" stops at "web2" and is refused, where a string prefix test would let it
    // pass.
    const auto [rootEnd, realAt] = std::mismatch(Root.begin(), Root.end(), real.begin(), real.end());
    if (rootEnd != Root.end()) return std::nullopt;
    return real;
  };
  const std::optional<std::filesystem::path> file = inside(*relative);
  if (!file) return NotFound();

  HttpResponse response;
  response.Route = "web";
  response.ContentType = std::string(MediaType(*file));
  std::optional<std::string> body;
  const std::string* acceptEncoding = request.Header("accept-encoding");
  // Brotli is tried before gzip whatever order or weights the client gave.
  for (const auto& [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
    if (!Accepts(acceptEncoding, coding)) continue;
    std::filesystem::path compressed = *relative;
    compressed += suffix;
    // The sibling goes through the same containment check, since it may itself be a symbolic link.
    // One that is missing or unreadable leaves body empty, and the next form is tried.
    if (const auto found = inside(compressed); found && (body = ReadFile(*found))) {
      response.Headers.emplace_back("Content-Encoding", coding);
      break;
    }
  }
  if (!body) body = ReadFile(*file);
  if (!body) return NotFound();
  response.Body = std::move(*body);
  // Sent with the plain form too, so a shared cache does not hand one client's encoding to another
  // that cannot read it.
  response.Headers.emplace_back("Vary", "Accept-Encoding");
  response.Headers.emplace_back("Cache-Control",
                                std::string(IsHashedName(file->filename().string()) ? HashedLifetime : CurrentLifetime));
  response.Headers.emplace_back("X-Content-Type-Options", "nosniff");
  return response;
}

}  // namespace server
