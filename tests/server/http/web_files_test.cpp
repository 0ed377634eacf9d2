// The web build served by a started server (--web-root): types, compressed forms, cache lifetimes, and
// never a file outside the folder, however the path is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/server_process.h"

namespace {

using server::testing::HttpClient;
using server::testing::ServerProcess;

class WebFilesTest : public ::testing::Test {
 protected:
  WebFilesTest() {
    // This text is the mark the tests look for: an answer containing it has read a file from
    // outside the site.
    Outside.Write("secret.txt", "outside the site");
    Site.Write("site/index.html", "<!doctype html>entry");
    // The length is given because the bytes begin with a NUL, which would otherwise end the string
    // at once.
    Site.Write("site/tierlands.0123456789ab.wasm", std::string("\0asm\1\0\0\0", 8));
    // The two compressed forms are plain words and not real compressions of the file, so the body
    // of an answer tells which file was sent.
    Site.Write("site/tierlands.0123456789ab.wasm.br", "brotli form");
    Site.Write("site/tierlands.0123456789ab.wasm.gz", "gzip form");
    Site.Write("site/tierlands-page.0123456789ab.js", "page();");
    Site.Write("site/manifest.webmanifest", "{}");
    Site.Write("site/sub/index.html", "sub entry");
    // Both links lie inside the site and lead out of it, one to the file itself and one to its
    // folder, so checking the path's text alone would not stop them.
    std::filesystem::create_symlink(Outside / "secret.txt", Site / "site/linked.txt");
    std::filesystem::create_directory_symlink(Outside.Path(), Site / "site/linked-folder");
  }

  tierlands::testing::TempFolder Data, Site, Outside;
};

TEST_F(WebFilesTest, ServesTheSiteWithItsTypesCodingsAndLifetimes) {
  ServerProcess process(Data.Path(), {"--web-root", (Site / "site").string()});
  HttpClient client(process.Port());

  const auto entry = client.Send("GET", "/");
  EXPECT_EQ(entry.Status, 200);
  EXPECT_EQ(entry.Body, "<!doctype html>entry");
  EXPECT_EQ(entry.Header("content-type"), "text/html; charset=utf-8");
  // The entry page keeps its name from build to build, so a browser must ask again before using
  // its copy.
  EXPECT_EQ(entry.Header("cache-control"), "no-cache");
  EXPECT_EQ(client.Send("GET", "/sub/").Body, "sub entry");
  EXPECT_EQ(client.Send("GET", "/manifest.webmanifest").Header("content-type"), "application/manifest+json");

  const auto plain = client.Send("GET", "/tierlands.0123456789ab.wasm");
  EXPECT_EQ(plain.Status, 200);
  EXPECT_EQ(plain.Header("content-type"), "application/wasm");
  // A file with the build's mark in its name may be kept for 365 days, 31536000 seconds, since
  // changed content can come under another name.
  EXPECT_EQ(plain.Header("cache-control"), "public, max-age=31536000, immutable");
  EXPECT_EQ(plain.Header("content-encoding"), "");
  EXPECT_EQ(plain.Body.size(), 8u);

  const struct {
    const char* Accepts;
    const char* Coding;
    // nullptr stands for the uncompressed file, whose body was fetched above.
    const char* Body;
  } codings[] = {{"gzip, deflate, br", "br", "brotli form"},
                 {"gzip", "gzip", "gzip form"},
                 {"br;q=0, gzip", "gzip", "gzip form"},
                 {"identity", "", nullptr}};
  // q=0 refuses a coding outright, so "br;q=0, gzip" must get gzip although a br form exists. Vary
  // is expected even on the uncompressed answer, or a shared cache could hand one client's coding
  // to another that cannot read it.
  for (const auto& c : codings) {
    const auto answer = client.Send("GET", "/tierlands.0123456789ab.wasm", {{"Accept-Encoding", c.Accepts}});
    EXPECT_EQ(answer.Header("content-encoding"), c.Coding) << c.Accepts;
    EXPECT_EQ(answer.Header("vary"), "Accept-Encoding") << c.Accepts;
    EXPECT_EQ(answer.Header("content-type"), "application/wasm") << c.Accepts;
    EXPECT_EQ(answer.Body, c.Body ? std::string(c.Body) : plain.Body) << c.Accepts;
  }
  // The page file is served although it has no compressed forms.
  EXPECT_EQ(client.Send("GET", "/tierlands-page.0123456789ab.js", {{"Accept-Encoding", "br"}}).Body, "page();");

  EXPECT_EQ(client.Send("POST", "/index.html", {}, "x").Status, 405);
  EXPECT_EQ(client.Send("GET", "/missing.js").Status, 404);
  // The API keeps its own paths.
  EXPECT_EQ(client.Send("GET", "/healthz").Status, 200);
  // 401 and not 404: with a site being served, the path still reaches the API, which asks for a
  // key.
  EXPECT_EQ(client.Send("GET", "/api/items").Status, 401);
}

TEST_F(WebFilesTest, NeverServesAFileOutsideTheFolder) {
  ServerProcess process(Data.Path(), {"--web-root", (Site / "site").string()});
  const std::string outside = Outside.Path().filename().string();
  // The targets climb with plain dots, percent-encoded and doubly encoded ones, encoded slashes
  // and backslashes, and also try a NUL, the links and broken escapes. Even /./index.html, which
  // stays inside the folder, must not be answered with 200.
  for (const std::string& target : std::vector<std::string>{"/../" + outside + "/secret.txt", "/%2e%2e/" + outside + "/secret.txt", "/%2E%2E/" + outside + "/secret.txt",
        "/..%2f" + outside + "%2fsecret.txt", "/sub/../../" + outside + "/secret.txt", "/./index.html",
        "/sub/%2e%2e/%2e%2e/" + outside + "/secret.txt", "/..%5c" + outside + "%5csecret.txt",
        "/index.html%00.txt", "/%252e%252e/" + outside + "/secret.txt", "/linked.txt", "/linked-folder/secret.txt",
        "//etc/passwd", "/%", "/%zz"}) {
    HttpClient client(process.Port());  // a refused request may close the connection
    // Sent as raw text so that the path reaches the server exactly as written here.
    const auto answer = client.SendRaw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_NE(answer.Status, 200) << target;
    EXPECT_EQ(answer.Body.find("outside the site"), std::string::npos) << target;
    // A passwd file usually begins with "root:", so this catches the //etc/passwd target being
    // read from the system's root.
    EXPECT_EQ(answer.Body.find("root:"), std::string::npos) << target;
  }
}

// Without --web-root there is no site at all, so even the entry page is a 404.
TEST_F(WebFilesTest, WithoutAWebRootOnlyTheApiAnswers) {
  ServerProcess process(Data.Path());
  HttpClient client(process.Port());
  EXPECT_EQ(client.Send("GET", "/").Status, 404);
  EXPECT_EQ(client.Send("GET", "/index.html").Status, 404);
}

}  // namespace
