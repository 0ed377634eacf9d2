// The account routes. Through a real server process: creating, signing in, refreshing and moving a game, the
// refusals a client meets, who may take a device's game (every way in without the device's secret), links
// stored before links kept their secret, the attempt limits per client address, and a flood of sign-ins
// beside a saving player; and what the server keeps of a passphrase and a token. Directly, with a test clock:
// the attempt windows and their waits.
#include "server/routes/account_routes.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <atomic>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "game/records/save_document.h"
#include "server/security/account_tokens.h"
#include "server/security/passphrases.h"
#include "server/storage/sqlite/sqlite_account_storage.h"
#include "server/storage/sqlite/sqlite_connection.h"
#include "server/storage/sqlite/sqlite_storage.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server {
namespace {

using testing::HttpAnswer;
using testing::HeaderList;
using tierlands::testing::TempFolder;

// Body() puts this into JSON unescaped, and the storage test searches for it byte for byte, so it
// must hold no quote, backslash or control character.
constexpr const char* TestPassphrase = "correct horse battery";

std::string Body(const std::string& device, const std::string& email, const std::string& passphrase) {
  return "{\"Device\":\"" + device + "\",\"Email\":\"" + email + "\",\"Passphrase\":\"" + passphrase + "\"}";
}

std::string TokenBody(const std::string& device, const std::string& token) {
  return "{\"Device\":\"" + device + "\",\"IdToken\":\"" + token + "\"}";
}

// The secret a device's client makes for itself, as the game does.
std::string SecretOf(const std::string& device) { return "Secret-of-" + device + "-0123456789abcdefghijklmn"; }

std::string Member(const std::string& json, const char* name) {
  rapidjson::Document body;
  body.Parse(json.c_str());
  if (!body.IsObject() || !body.HasMember(name)) return "";
  return body[name].IsString() ? body[name].GetString() : (body[name].IsTrue() ? "true" : "false");
}

class AccountRoutesTest : public ::testing::Test {
 protected:
  explicit AccountRoutesTest(std::vector<std::string> flags = {})
      : Server(Folder.Path(), WithLog(std::move(flags))), Client(Server.Port()) {}

  std::vector<std::string> WithLog(std::vector<std::string> flags) {
    flags.insert(flags.end(), {"--access-log", (Folder.Path() / "access.log").string()});
    return flags;
  }

  HttpAnswer Post(const std::string& action, const std::string& body, HeaderList headers = {}) {
    headers.emplace_back("api-key", Server.ApiKey());
    return Client.Send("POST", "/api/account/" + action, headers, body);
  }
  // An account call from a device's own client: it shows the device's secret (`secret`, its own by default).
  HttpAnswer PostFrom(const std::string& action, const std::string& body, const std::string& secret) {
    return Post(action, body, secret.empty() ? HeaderList{} : HeaderList{{"device-secret", secret}});
  }
  HttpAnswer Fetch(const std::string& device, const std::string& secret) {
    return Client.Send("GET", "/api/user/" + device, {{"api-key", Server.ApiKey()}, {"device-secret", secret}});
  }
  // The device binds its own secret and saves a game with these crowns.
  void Play(const std::string& device, int crowns) {
    ASSERT_EQ(Client
                  .Send("POST", "/api/user/" + device + "/save",
                        {{"api-key", Server.ApiKey()}, {"device-secret", SecretOf(device)}},
                        testing::SaveDocumentFor(device, "", crowns))
                  .Status,
              200);
  }
  // The crowns of the device's record as its secret reads it; -1 when it holds none, 0 when refused.
  int Crowns(const std::string& device, const std::string& secret) {
    const HttpAnswer answer = Fetch(device, secret);
    if (answer.Status != 200) return 0;
    rapidjson::Document envelope;
    envelope.Parse(answer.Body.c_str());
    if (!envelope.IsObject() || !envelope.HasMember("Datas") || !envelope["Datas"].IsString()) return -1;
    rapidjson::Document record;
    record.Parse(envelope["Datas"].GetString());
    return record.IsObject() && record.HasMember("Crowns") ? record["Crowns"].GetInt() : -1;
  }
  // Everything the server wrote in its data folder, as one text.
  std::string FolderBytes() {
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

// Routes and refusals

TEST_F(AccountRoutesTest, CreateSignInAndRefreshGiveATokenForTheFoldedAddress) {
  const HttpAnswer created = Post("create", Body("device-aaaa", "Ann@Example.com", TestPassphrase));
  ASSERT_EQ(created.Status, 200) << created.Body;
  EXPECT_EQ(Member(created.Body, "Email"), "ann@example.com");
  EXPECT_EQ(Member(created.Body, "Name"), "ann");
  EXPECT_EQ(Member(created.Body, "CanMoveGame"), "false");

  const HttpAnswer signedIn = Post("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase));
  ASSERT_EQ(signedIn.Status, 200) << signedIn.Body;
  const HttpAnswer refreshed = Post("refresh", TokenBody("device-aaaa", Member(signedIn.Body, "IdToken")));
  ASSERT_EQ(refreshed.Status, 200) << refreshed.Body;
  EXPECT_FALSE(Member(refreshed.Body, "IdToken").empty());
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
  int refused = 0;
  for (int attempt = 0; attempt < 6; ++attempt)
    refused += Post("sign-in", Body("device-aaaa", "ann@example.com", "guess number " + std::to_string(attempt)))
                   .Status == 429;
  EXPECT_EQ(refused, 2) << "five attempts a minute, the account's creation included";
  const HttpAnswer right = Post("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase));
  EXPECT_EQ(right.Status, 429) << "the right passphrase waits like any other attempt";
  EXPECT_FALSE(right.Header("retry-after").empty());
}

// The legitimate ways a game changes device

TEST_F(AccountRoutesTest, TheGameMovesToANewDeviceThatSignsIn) {
  ASSERT_EQ(PostFrom("create", Body("device-aaaa", "ann@example.com", TestPassphrase), SecretOf("device-aaaa")).Status,
            200)
      << "a client shows the secret it will bind, before its first own request";
  Play("device-aaaa", 321);

  const HttpAnswer offer = Post("sign-in", Body("device-bbbb", "ann@example.com", TestPassphrase));
  EXPECT_EQ(Member(offer.Body, "CanMoveGame"), "true");
  const HttpAnswer moved = Post("move", TokenBody("device-bbbb", Member(offer.Body, "IdToken")));
  ASSERT_EQ(moved.Status, 200) << moved.Body;
  const std::string newSecret = moved.Header("device-secret");
  ASSERT_FALSE(newSecret.empty());

  const HttpAnswer record = Fetch("device-bbbb", newSecret);
  EXPECT_EQ(Crowns("device-bbbb", newSecret), 321);
  EXPECT_NE(record.Body.find("\\\"DeviceUniqueIdentifier\\\":\\\"device-bbbb\\\""), std::string::npos) << record.Body;
  EXPECT_EQ(Fetch("device-aaaa", SecretOf("device-aaaa")).Body, "{\"Datas\":null}")
      << "the old device's binding ended with its record";
}

// The game reads member names in any letter case, so the device id it moves is the member it reads, not a
// second one beside it (which would make the record one the game refuses).
TEST_F(AccountRoutesTest, AMovedGameWhoseDeviceIdIsInSmallLettersHasThatMemberRewritten) {
  ASSERT_EQ(PostFrom("create", Body("device-aaaa", "ann@example.com", TestPassphrase), SecretOf("device-aaaa")).Status,
            200);
  std::string document = testing::SaveDocumentFor("device-aaaa", "Ann", 55);
  const size_t id = document.find("\"DeviceUniqueIdentifier\"");
  ASSERT_NE(id, std::string::npos);
  document.replace(id, 24, "\"deviceuniqueidentifier\"");
  ASSERT_EQ(Client
                .Send("POST", "/api/user/device-aaaa/save",
                      {{"api-key", Server.ApiKey()}, {"device-secret", SecretOf("device-aaaa")}}, document)
                .Status,
            200);

  const HttpAnswer offer = Post("sign-in", Body("device-bbbb", "ann@example.com", TestPassphrase));
  const HttpAnswer moved = Post("move", TokenBody("device-bbbb", Member(offer.Body, "IdToken")));
  ASSERT_EQ(moved.Status, 200) << moved.Body;
  const std::string record = Member(Fetch("device-bbbb", moved.Header("device-secret")).Body, "Datas");
  EXPECT_NE(record.find("\"deviceuniqueidentifier\":\"device-bbbb\""), std::string::npos) << record;
  EXPECT_EQ(record.find("DeviceUniqueIdentifier"), std::string::npos) << record;
  const auto read = game::ReadSaveDocument(record);
  ASSERT_TRUE(read.Ok()) << read.Error().ToString();
  EXPECT_EQ(read.Value().DeviceUniqueIdentifier, "device-bbbb");
  EXPECT_EQ(read.Value().Crowns, 55);
}

TEST_F(AccountRoutesTest, ADeviceThatLostItsSecretGetsANewOneThroughItsAccount) {
  ASSERT_EQ(PostFrom("create", Body("device-aaaa", "ann@example.com", TestPassphrase), SecretOf("device-aaaa")).Status,
            200);
  Play("device-aaaa", 777);

  const std::string madeAgain = "A-secret-the-reinstalled-game-made-0123456";  // what it sends now
  EXPECT_EQ(Fetch("device-aaaa", madeAgain).Status, 403);
  const HttpAnswer signedIn = PostFrom("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase), madeAgain);
  ASSERT_EQ(signedIn.Status, 200);
  EXPECT_EQ(Member(signedIn.Body, "CanMoveGame"), "true");
  const HttpAnswer moved = PostFrom("move", TokenBody("device-aaaa", Member(signedIn.Body, "IdToken")), madeAgain);
  ASSERT_EQ(moved.Status, 200) << moved.Body;
  EXPECT_EQ(Crowns("device-aaaa", moved.Header("device-secret")), 777);
  EXPECT_EQ(Fetch("device-aaaa", SecretOf("device-aaaa")).Status, 403) << "the lost secret is no longer taken";
}

// Who may take a device's game

// A device bound and played; someone who knows only its id tries every account route on it.
TEST_F(AccountRoutesTest, NoRouteTakesABoundDeviceWithItsIdAlone) {
  Play("device-vvvv", 4321);
  ASSERT_EQ(PostFrom("create", Body("device-xxxx", "eve@example.com", TestPassphrase), SecretOf("device-xxxx")).Status,
            200);
  const std::string token = Member(Post("sign-in", Body("device-xxxx", "eve@example.com", TestPassphrase)).Body, "IdToken");
  const std::string wrong = "A-secret-guessed-for-the-device-0123456789";
  struct Case {
    const char* Scenario;
    const char* Action;
    std::string Body;
    std::string Secret;
    int Status;
  } cases[] = {
      {"create naming it, no secret", "create", Body("device-vvvv", "mallory@example.com", TestPassphrase), "", 403},
      {"create naming it, a wrong secret", "create", Body("device-vvvv", "mallory@example.com", TestPassphrase), wrong,
       403},
      {"move onto it, no secret", "move", TokenBody("device-vvvv", token), "", 403},
      {"move onto it, a wrong secret", "move", TokenBody("device-vvvv", token), wrong, 403},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scenario);
    const HttpAnswer answer = PostFrom(c.Action, c.Body, c.Secret);
    EXPECT_EQ(answer.Status, c.Status) << answer.Body;
    EXPECT_TRUE(answer.Header("device-secret").empty());
  }
  for (const char* action : {"sign-in", "refresh"}) {
    SCOPED_TRACE(std::string(action) + " naming it: answered, linking nothing and offering nothing");
    const HttpAnswer answer =
        Post(action, action == std::string("sign-in") ? Body("device-vvvv", "eve@example.com", TestPassphrase)
                                                      : TokenBody("device-vvvv", token));
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(Member(answer.Body, "CanMoveGame"), "false");
  }
  EXPECT_EQ(Crowns("device-vvvv", SecretOf("device-vvvv")), 4321) << "the owner keeps the game and the secret";
}

// An account linked to a device before the device was bound, by someone guessing its id: whoever binds the
// device later keeps the game made there.
TEST_F(AccountRoutesTest, AnAccountLinkedBeforeItsDeviceWasBoundTakesNothingFromWhoeverBindsIt) {
  struct Case {
    const char* Scenario;
    std::string Device;
    std::string Secret;  // what the early link showed
  } cases[] = {
      {"linked with no secret", "device-early-1", ""},
      {"linked under a secret of its own", "device-early-2", "The-attackers-own-secret-0123456789abcd"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Scenario);
    const std::string email = "early" + std::to_string(++n) + "@example.com";
    ASSERT_EQ(PostFrom("create", Body(c.Device, email, TestPassphrase), c.Secret).Status, 200);
    Play(c.Device, 1000 + n);
    const HttpAnswer offer = Post("sign-in", Body("device-away-" + std::to_string(n), email, TestPassphrase));
    EXPECT_EQ(Member(offer.Body, "CanMoveGame"), "false");
    for (const std::string& target : {"device-away-" + std::to_string(n), c.Device}) {
      const HttpAnswer moved = Post("move", TokenBody(target, Member(offer.Body, "IdToken")));
      EXPECT_EQ(moved.Status, 403) << "to " << target << ": " << moved.Body;
      EXPECT_TRUE(moved.Header("device-secret").empty());
    }
    EXPECT_EQ(Crowns(c.Device, SecretOf(c.Device)), 1000 + n);
  }
}

// Links an older server stored, made without any proof: one that someone made to a stranger's device takes
// nothing, and a player's own starts to hold once its device shows its secret again (the game refreshes its
// sign-in at every start).
TEST_F(AccountRoutesTest, LinksStoredBeforeTheCheckHoldOnceTheirDeviceShowsItsSecret) {
  Play("device-mine", 55);
  Play("device-theirs", 66);
  {
    SqliteConnection db((Folder.Path() / "records.sqlite3").string(), false);
    auto& insert = db.Statement("INSERT INTO accounts (email, passphrase_hash, device) VALUES (?1, ?2, ?3)");
    const std::string hash = Passphrases::Hash(TestPassphrase);
    insert.Begin().Bind(1, "me@example.com").Bind(2, hash).Bind(3, "device-mine").Run();
    insert.Begin().Bind(1, "eve@example.com").Bind(2, hash).Bind(3, "device-theirs").Run();
  }
  for (const char* email : {"me@example.com", "eve@example.com"}) {
    const HttpAnswer offer = Post("sign-in", Body("device-newer", email, TestPassphrase));
    EXPECT_EQ(Member(offer.Body, "CanMoveGame"), "false") << email;
    EXPECT_EQ(Post("move", TokenBody("device-newer", Member(offer.Body, "IdToken"))).Status, 403) << email;
  }

  const HttpAnswer signedIn = Post("sign-in", Body("device-newer", "me@example.com", TestPassphrase));
  const std::string token = Member(signedIn.Body, "IdToken");
  ASSERT_EQ(PostFrom("refresh", TokenBody("device-mine", token), SecretOf("device-mine")).Status, 200);
  EXPECT_EQ(Member(Post("refresh", TokenBody("device-newer", token)).Body, "CanMoveGame"), "true");
  const HttpAnswer moved = Post("move", TokenBody("device-newer", token));
  ASSERT_EQ(moved.Status, 200) << moved.Body;
  EXPECT_EQ(Crowns("device-newer", moved.Header("device-secret")), 55);
  EXPECT_EQ(Crowns("device-theirs", SecretOf("device-theirs")), 66);
}

// An account with no device yet (one an older server left so): signing in links the calling device only when
// the call shows that device's secret.
TEST_F(AccountRoutesTest, SigningInLinksADeviceOnlyWithItsSecret) {
  Play("device-vvvv", 4321);
  {
    SqliteConnection db((Folder.Path() / "records.sqlite3").string(), false);
    db.Statement("INSERT INTO accounts (email, passphrase_hash, device) VALUES (?1, ?2, NULL)")
        .Begin()
        .Bind(1, "eve@example.com")
        .Bind(2, Passphrases::Hash(TestPassphrase))
        .Run();
  }
  const auto signIn = [&](const std::string& secret) {
    return Member(PostFrom("sign-in", Body("device-vvvv", "eve@example.com", TestPassphrase), secret).Body, "IdToken");
  };
  signIn("A-secret-guessed-for-the-device-0123456789");
  const std::string token = signIn("");
  ASSERT_FALSE(token.empty()) << "signed in, and linked to nothing";
  EXPECT_EQ(Post("move", TokenBody("device-xxxx", token)).Status, 409) << "no game to move";
  EXPECT_EQ(Crowns("device-vvvv", SecretOf("device-vvvv")), 4321);

  signIn(SecretOf("device-vvvv"));  // its owner
  const HttpAnswer moved = Post("move", TokenBody("device-xxxx", token));
  EXPECT_EQ(moved.Status, 200) << "linked with the device's secret, the account carries its game";
  EXPECT_EQ(Crowns("device-xxxx", moved.Header("device-secret")), 4321);
}

// Attempt limits per client address

TEST_F(AccountRoutesTest, OneAddressMakesAFewAccountsAMinuteWhateverItsHeadersSay) {
  int made = 0;
  for (int n = 0; n < 12; ++n) {
    const std::string device = "device-many-" + std::to_string(n);
    const HttpAnswer answer = Post("create", Body(device, "many" + std::to_string(n) + "@example.com", TestPassphrase),
                                   {{"X-Forwarded-For", "203.0.113." + std::to_string(n)}});
    if (answer.Status == 200) {
      ++made;
      continue;
    }
    EXPECT_EQ(answer.Status, 429) << answer.Body;
    EXPECT_FALSE(answer.Header("retry-after").empty());
  }
  EXPECT_EQ(made, static_cast<int>(AccountRoutes::AttemptsPerNetwork))
      << "an X-Forwarded-For from a peer that is no trusted proxy changes nothing";
  const HttpAnswer signIn = Post("sign-in", Body("device-many-0", "many0@example.com", TestPassphrase));
  EXPECT_EQ(signIn.Status, 429) << "sign-ins share the address's attempts";
}

class BehindTrustedProxyTest : public AccountRoutesTest {
 protected:
  BehindTrustedProxyTest() : AccountRoutesTest({"--trusted-proxy", "127.0.0.1"}) {}

  HttpAnswer CreateFor(const std::string& client, int n) {
    return Post("create", Body("device-via-" + std::to_string(n), "via" + std::to_string(n) + "@example.com", TestPassphrase),
                {{"X-Forwarded-For", client}});
  }
};

TEST_F(BehindTrustedProxyTest, EachClientTheProxyNamesHasAttemptsOfItsOwn) {
  int n = 0;
  for (size_t i = 0; i < AccountRoutes::AttemptsPerNetwork; ++i) EXPECT_EQ(CreateFor("198.51.100.1", n++).Status, 200);
  EXPECT_EQ(CreateFor("198.51.100.1", n++).Status, 429);
  EXPECT_EQ(CreateFor("203.0.113.9, 198.51.100.1", n++).Status, 429) << "what the client wrote left of it is not read";
  EXPECT_EQ(CreateFor("198.51.100.2", n++).Status, 200) << "another client";
  EXPECT_EQ(CreateFor("garbage", n++).Status, 400) << "a malformed header from the proxy";
}

// A flood of sign-ins beside a saving player

class SignInFloodTest : public AccountRoutesTest {
 protected:
  // Two network threads (and so sixteen storage threads, the fewest), and storage waits short enough that a
  // save held up behind the sign-ins would be answered 503 within the test.
  SignInFloodTest() : AccountRoutesTest({"--trusted-proxy", "127.0.0.1", "--threads", "2", "--storage-wait", "500"}) {}
};

TEST_F(SignInFloodTest, SavesAreAllStoredWhileSignInsBeyondTheQueueAreAskedToComeBack) {
  Play("device-saver", 1);
  constexpr int Connections = 100;
  constexpr size_t Saves = 5;  // at least, over at least three seconds
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::atomic<bool> saving = true;
  std::atomic<int> hashed = 0, busy = 0, other = 0, busyWithoutWait = 0;
  std::vector<std::thread> flood;
  for (int c = 0; c < Connections; ++c) {
    flood.emplace_back([&, c] {
      testing::HttpClient http(Server.Port());
      for (int n = 0; saving; ++n) {
        // Addresses nobody has, each from a client of its own: no attempt limit applies.
        const HttpAnswer answer = http.Send(
            "POST", "/api/account/sign-in",
            {{"api-key", Server.ApiKey()},
             {"X-Forwarded-For", "10." + std::to_string(c) + "." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 1)}},
            Body("device-flood-" + std::to_string(c), "flood" + std::to_string(c) + "-" + std::to_string(n) + "@example.com",
                 TestPassphrase));
        if (answer.Status == 401) {
          ++hashed;
        } else if (answer.Status == 429) {
          ++busy;
          busyWithoutWait += answer.Header("retry-after").empty();
          std::this_thread::sleep_for(std::chrono::milliseconds(100));  // sooner than it was told
        } else {
          ++other;
        }
      }
    });
  }
  std::vector<int> saves;
  testing::HttpClient saver(Server.Port());
  for (int n = 2; std::chrono::steady_clock::now() < end || saves.size() < Saves; ++n) {
    saves.push_back(saver
                        .Send("POST", "/api/user/device-saver/save",
                              {{"api-key", Server.ApiKey()}, {"device-secret", SecretOf("device-saver")}},
                              testing::SaveDocumentFor("device-saver", "", n))
                        .Status);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  saving = false;
  for (auto& thread : flood) thread.join();

  EXPECT_EQ(std::count(saves.begin(), saves.end(), 200), static_cast<long>(saves.size()))
      << "every changed save stored, none 503, while sign-ins flooded in";
  EXPECT_GT(hashed, 0) << "sign-ins were worked out meanwhile";
  EXPECT_GT(busy, 0) << "the flood went beyond the hashing queue";
  EXPECT_EQ(busyWithoutWait, 0) << "each 429 says when to come back";
  EXPECT_EQ(other, 0) << "no sign-in answered otherwise (a 503 of storage threads taken by hashing)";
}

// What is kept

TEST_F(AccountRoutesTest, NeitherThePassphraseNorTheTokenIsKeptOrLogged) {
  const HttpAnswer created = Post("create", Body("device-aaaa", "ann@example.com", TestPassphrase));
  ASSERT_EQ(created.Status, 200);
  const std::string token = Member(created.Body, "IdToken");
  Post("refresh", TokenBody("device-aaaa", token));
  Server.StopWith(SIGTERM);  // the access log is written out
  const std::string kept = FolderBytes();
  EXPECT_EQ(kept.find(TestPassphrase), std::string::npos);
  EXPECT_EQ(kept.find(token), std::string::npos);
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

// The attempt windows, on the routes themselves with a test clock

class AccountAttemptsTest : public ::testing::Test {
 protected:
  AccountAttemptsTest()
      : Records((Folder.Path() / "records.sqlite3").string()),
        Accounts((Folder.Path() / "records.sqlite3").string()),
        Hashing(1, std::chrono::seconds(30), nullptr, AccountRoutes::HashingQueue),
        Routes(Records, Accounts, AccountTokens(std::array<unsigned char, 32>{7}), Hashing,
               [] { return int64_t{1'700'000'000}; }, [this] { return Now; }) {}

  // The answer, once it is made, as the server makes it: on the network thread when the route needs no
  // storage thread (create and sign-in, whose answer comes later from the hashing executor), else on one.
  HttpResponse Call(const std::string& action, const std::string& body, const std::string& network) {
    HttpRequest request;
    request.Method = "POST";
    request.Body = body;
    request.ClientNetwork = network;
    const auto quick = Routes.Handle(request, action, false);
    EXPECT_EQ(quick.has_value(), action == "create" || action == "sign-in") << action;
    HttpResponse response = quick ? *quick : *Routes.Handle(request, action, true);
    if (!response.Later) return response;
    std::promise<HttpResponse> made;
    response.Later([&made](HttpResponse answer) { made.set_value(std::move(answer)); });
    return made.get_future().get();
  }
  static std::string RetryAfter(const HttpResponse& response) {
    for (const auto& [name, value] : response.Headers) {
      if (name == "Retry-After") return value;
    }
    return "";
  }

  TempFolder Folder;
  SqliteStorage Records;
  SqliteAccountStorage Accounts;
  StorageExecutor Hashing;
  AccountRoutes Routes;
  double Now = 1000;
};

TEST_F(AccountAttemptsTest, AnAddressAndAnAccountEachHaveAWindowThatSaysWhenItOpensAgain) {
  // Five sign-ins for one account from as many addresses: the sixth waits for the first to leave the window.
  for (int n = 0; n < 5; ++n) {
    Now += 1;
    EXPECT_EQ(Call("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase), "192.0.2." + std::to_string(n)).Status,
              401);
  }
  Now += 10;  // 15 seconds after the first
  const HttpResponse account = Call("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase), "192.0.2.99");
  EXPECT_EQ(account.Status, 429);
  EXPECT_EQ(RetryAfter(account), "46");

  // One address, ten attempts on as many accounts, moves included: the eleventh waits.
  for (size_t n = 0; n < AccountRoutes::AttemptsPerNetwork; ++n) {
    const std::string email = "player" + std::to_string(n) + "@example.com";
    const HttpResponse answer = n % 2 ? Call("sign-in", Body("device-bbbb", email, TestPassphrase), "198.51.100.7")
                                      : Call("move", TokenBody("device-bbbb", "no.token"), "198.51.100.7");
    EXPECT_EQ(answer.Status, 401) << n;
  }
  const HttpResponse address = Call("create", Body("device-bbbb", "new@example.com", TestPassphrase), "198.51.100.7");
  EXPECT_EQ(address.Status, 429);
  EXPECT_EQ(RetryAfter(address), "60");
  EXPECT_EQ(Call("create", Body("device-cccc", "new@example.com", TestPassphrase), "198.51.100.8").Status, 200)
      << "another address; and the refused attempt did not count for the account";

  Now += 60;
  EXPECT_EQ(Call("sign-in", Body("device-aaaa", "ann@example.com", TestPassphrase), "198.51.100.7").Status, 401)
      << "both windows have moved on";
}

}  // namespace
}  // namespace server
