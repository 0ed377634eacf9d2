// The account routes through a real server process: creating, signing in, refreshing and moving a game,
// with the refusals a client meets; and what the server keeps of a passphrase and a token.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <iterator>
#include <string>

#include "server/security/account_tokens.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

using testing::HttpAnswer;
using tierlands::testing::TempFolder;

// Body() puts this into JSON unescaped, and the storage test searches for it byte for byte, so it
// must hold no quote, backslash or control character.
constexpr const char* TestPassphrase = "correct horse battery";

// Each test gets its own server process on an empty temporary folder, so accounts, limits and
// device secrets of one test never reach another.
class AccountRoutesTest : public ::testing::Test {
 protected:
  AccountRoutesTest()
      : Server(Folder.Path(), {"--access-log", (Folder.Path() / "access.log").string()}), Client(Server.Port()) {}

  // The headers are taken by value so that the api key can be added to the caller's own. No device
  // secret is sent unless the caller passes one.
  HttpAnswer Post(const std::string& action, const std::string& body, testing::HeaderList headers = {}) {
    headers.emplace_back("api-key", Server.ApiKey());
    return Client.Send("POST", "/api/account/" + action, headers, body);
  }
  // Joins the values without JSON escaping, so a test must pass text that needs none.
  static std::string Body(const std::string& device, const std::string& email, const std::string& passphrase) {
    return "{\"Device\":\"" + device + "\",\"Email\":\"" + email + "\",\"Passphrase\":\"" + passphrase + "\"}";
  }
  // A body that is no object, or lacks the member, gives "", so an expected "false" also proves
  // the member is there. Any present value that is neither text nor true reads as "false".
  static std::string Member(const HttpAnswer& answer, const char* name) {
    rapidjson::Document body;
    body.Parse(answer.Body.c_str());
    if (!body.IsObject() || !body.HasMember(name)) return "";
    return body[name].IsString() ? body[name].GetString() : (body[name].IsTrue() ? "true" : "false");
  }
  // Everything the server wrote in its data folder, as one text.
  std::string FolderBytes() {
    // The access log lies in this folder too, so one search covers the records and the log.
    std::string all;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder.Path())) {
      std::ifstream in(entry.path(), std::ios::binary);
      all.append(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  }

  // The order matters: the server is started on the folder's path and the client on the server's
  // port. Destruction runs backwards, so the server goes before its folder.
  TempFolder Folder;
  testing::ServerProcess Server;
  testing::HttpClient Client;
};

TEST_F(AccountRoutesTest, CreateSignInAndRefreshGiveATokenForTheFoldedAddress) {
  const HttpAnswer created = Post("create", Body("device-aaaa", "Ann@Example.com", TestPassphrase));
  ASSERT_EQ(created.Status, 200) << created.Body;
  EXPECT_EQ(Member(created, "Email"), "ann@example.com");
  EXPECT_EQ(Member(created, "Name"), "ann");
  EXPECT_EQ(Member(created, "CanMoveGame"), "false");

  const HttpAnswer signedIn = Post("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase));
  ASSERT_EQ(signedIn.Status, 200) << signedIn.Body;
  // A refresh is authorised by the token alone, with no passphrase. The test asks only that a
  // token comes back, not that it differs from the old one.
  const HttpAnswer refreshed =
      Post("refresh", "{\"Device\":\"device-aaaa\",\"IdToken\":\"" + Member(signedIn, "IdToken") + "\"}");
  ASSERT_EQ(refreshed.Status, 200) << refreshed.Body;
  EXPECT_FALSE(Member(refreshed, "IdToken").empty());
}

TEST_F(AccountRoutesTest, RefusalsNameWhatIsWrong) {
  // This account makes the 409 case a duplicate and the "wrong passphrase" case a real account. An
  // unknown address gets the same 401. Creation, duplicate and wrong sign-in make three attempts
  // on this address, below the five a minute allowed.
  ASSERT_EQ(Post("create", Body("device-aaaa", "ann@example.com", TestPassphrase)).Status, 200);
  struct Case {
    const char* Action;
    std::string Body;
    int Status;
  } cases[] = {
      {"create", Body("device-bbbb", "ann@example.com", TestPassphrase), 409},
      {"create", Body("device-bbbb", "not-an-address", TestPassphrase), 400},
      {"create", Body("device-bbbb", "bob@example.com", "short"), 400},
      {"create", Body("x", "bob@example.com", TestPassphrase), 400},
      {"create", "[1]", 400},
      {"sign-in", Body("device-aaaa", "ann@example.com", "wrong passphrase"), 401},
      {"sign-in", Body("device-aaaa", "nobody@example.com", TestPassphrase), 401},
      {"refresh", "{\"Device\":\"device-aaaa\",\"IdToken\":\"forged.token\"}", 401},
      {"move", "{\"Device\":\"device-aaaa\",\"IdToken\":\"\"}", 401},
      {"unknown", "{}", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Action) + " " + c.Body);
    EXPECT_EQ(Post(c.Action, c.Body).Status, c.Status);
  }
  // A known action with the wrong method is 405, unlike the unknown action above, which is 404.
  EXPECT_EQ(Client.Send("GET", "/api/account/sign-in", {{"api-key", Server.ApiKey()}}).Status, 405);
}

TEST_F(AccountRoutesTest, GuessingIsSlowedAfterAFewAttempts) {
  ASSERT_EQ(Post("create", Body("device-aaaa", "ann@example.com", TestPassphrase)).Status, 200);
  // The creation takes one of the five attempts and guesses 0 to 3 the other four, so guesses 4
  // and 5 are refused and the count is 2. This holds only while the loop runs well within the
  // minute.
  int refused = 0;
  for (int attempt = 0; attempt < 6; ++attempt)
    refused += Post("sign-in", Body("device-aaaa", "ann@example.com", "guess number " + std::to_string(attempt)))
                   .Status == 429;
  EXPECT_EQ(refused, 2) << "five attempts a minute, the account's creation included";
  EXPECT_EQ(Post("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase)).Status, 429)
      << "the right passphrase waits like any other attempt";
}

TEST_F(AccountRoutesTest, TheGameMovesToANewDeviceThatSignsIn) {
  ASSERT_EQ(Post("create", Body("device-aaaa", "ann@example.com", TestPassphrase)).Status, 200);
  // This first fetch sends no secret, so the server issues one in the answer's header. The save
  // below has to send it.
  const HttpAnswer first = Client.Send("GET", "/api/user/device-aaaa", {{"api-key", Server.ApiKey()}});
  const std::string oldSecret = first.Header("device-secret");
  // Crowns is the value to recognise after the move, and the identifier is the one the move has to
  // rewrite.
  const std::string document = "{\"DeviceUniqueIdentifier\":\"device-aaaa\",\"Pseudo\":\"Ann\",\"Crowns\":321}";
  ASSERT_EQ(Client.Send("POST", "/api/user/device-aaaa/save",
                        {{"api-key", Server.ApiKey()}, {"device-secret", oldSecret}}, document)
                .Status,
            200);

  // Signing in from a second device only offers the move; the game changes hands in the separate
  // request below, which names the account by its token.
  const HttpAnswer offer = Post("sign-in", Body("device-bbbb", "ann@example.com", TestPassphrase));
  EXPECT_EQ(Member(offer, "CanMoveGame"), "true");
  const HttpAnswer moved =
      Post("move", "{\"Device\":\"device-bbbb\",\"IdToken\":\"" + Member(offer, "IdToken") + "\"}");
  ASSERT_EQ(moved.Status, 200) << moved.Body;
  const std::string newSecret = moved.Header("device-secret");
  ASSERT_FALSE(newSecret.empty());

  const HttpAnswer record =
      Client.Send("GET", "/api/user/device-bbbb", {{"api-key", Server.ApiKey()}, {"device-secret", newSecret}});
  // The record comes back as a JSON string inside the answer, so its quotes arrive as \" and the
  // searched text needs the backslashes.
  EXPECT_NE(record.Body.find("\\\"Crowns\\\":321"), std::string::npos) << record.Body;
  EXPECT_NE(record.Body.find("\\\"DeviceUniqueIdentifier\\\":\\\"device-bbbb\\\""), std::string::npos) << record.Body;
  const HttpAnswer old =
      Client.Send("GET", "/api/user/device-aaaa", {{"api-key", Server.ApiKey()}, {"device-secret", oldSecret}});
  EXPECT_EQ(old.Body, "{\"Datas\":null}") << "the old device's binding ended with its record";
}

TEST_F(AccountRoutesTest, NeitherThePassphraseNorTheTokenIsKeptOrLogged) {
  const HttpAnswer created = Post("create", Body("device-aaaa", "ann@example.com", TestPassphrase));
  ASSERT_EQ(created.Status, 200);
  const std::string token = Member(created, "IdToken");
  // Sends the token back in a request body, giving the server a second chance to write it
  // somewhere.
  Post("refresh", "{\"Device\":\"device-aaaa\",\"IdToken\":\"" + token + "\"}");
  // Stop before reading the folder: a log line not yet written would let the searches below pass
  // for nothing.
  Server.StopWith(SIGTERM);  // the access log is written out
  const std::string kept = FolderBytes();
  EXPECT_EQ(kept.find(TestPassphrase), std::string::npos);
  // An empty token would fail here rather than pass unnoticed, since find("") returns 0.
  EXPECT_EQ(kept.find(token), std::string::npos);
  // Finding the hash also proves that the search reached the stored account.
  EXPECT_NE(kept.find("$argon2id$"), std::string::npos) << "the passphrase is kept as its Argon2id hash";
}

TEST(AccountTokens, ATokenNamesItsAccountUntilItExpires) {
  const AccountTokens tokens(std::array<unsigned char, 32>{1, 2, 3});
  const std::string token = tokens.Issue("ann@example.com", 1000);
  EXPECT_EQ(tokens.Verify(token, 1000), "ann@example.com");
  // The lifetime excludes its end: the last good second is LifetimeSeconds - 1 after issue, and at
  // LifetimeSeconds the token is refused. Times are passed in, so nothing waits.
  EXPECT_EQ(tokens.Verify(token, 1000 + AccountTokens::LifetimeSeconds - 1), "ann@example.com");
  EXPECT_FALSE(tokens.Verify(token, 1000 + AccountTokens::LifetimeSeconds)) << "expired";
  EXPECT_FALSE(AccountTokens(std::array<unsigned char, 32>{9}).Verify(token, 1000)) << "another server's key";
  std::string altered = token;
  // Picks a letter that differs from the one there, so the token is changed whatever it held.
  altered[3] = altered[3] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(tokens.Verify(altered, 1000));
  EXPECT_FALSE(tokens.Verify("", 1000));
}

}  // namespace
}  // namespace server
