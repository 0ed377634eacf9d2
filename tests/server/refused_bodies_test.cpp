// Bodies the server must refuse, sent to a real server process: nesting that would exhaust a thread's
// stack, members given twice, and saves refused before they may bind a device or use up a first contact.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server::testing {
namespace {

const std::string ClientSecret(40, 's');

// Arrays in one another and objects ({"":{"":...}}): 170,000 deep (340 KB and 850 KB) stays under a save's
// 1 MiB body limit; 1,000 deep stays under an account request's 8 KiB, which is refused whole past it.
std::string DeepArrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
std::string DeepObjects(int depth) {
  std::string json;
  json.reserve(5 * depth);
  for (int i = 0; i < depth; ++i) json += R"({"":)";
  return json + "1" + std::string(depth, '}');
}

class RefusedBodiesTest : public ::testing::Test {
 protected:
  void Start(const std::vector<std::string>& extra = {}) {
    Server = std::make_unique<ServerProcess>(Data.Path(), extra);
  }

  HttpAnswer Post(const std::string& route, const std::string& body, HeaderList headers = {}) {
    headers.emplace_back("api-key", Server->ApiKey());
    return HttpClient(Server->Port()).Send("POST", "/api/" + route, headers, body);
  }
  HttpAnswer Get(const std::string& route, HeaderList headers = {}) {
    headers.emplace_back("api-key", Server->ApiKey());
    return HttpClient(Server->Port()).Send("GET", "/api/" + route, headers);
  }
  // Binds the device with ClientSecret and stores a first record, of 321 crowns.
  void StoreRecord(const std::string& device) {
    const HttpAnswer saved =
        Post("user/" + device + "/save", SaveDocumentFor(device, "", 321), {{"device-secret", ClientSecret}});
    ASSERT_EQ(saved.Body, "{\"Saved\":\"stored\"}");
  }

  tierlands::testing::TempFolder Data;
  std::unique_ptr<ServerProcess> Server;
};

// Every route that reads a body, with a body nested far past the reader's limit: each is answered 400 by a
// server that keeps serving (a recursive parse overflowed a storage thread's stack and ended the process).
TEST_F(RefusedBodiesTest, DeepNestingIsRefusedOnEveryRouteThatReadsABody) {
  Start();
  StoreRecord("device-deep-bound");
  struct Route {
    std::string Path;
    HeaderList Headers;
    std::string Members;  // what the route reads, before the deep member
    int Depth;            // as deep as its body limit lets a text be
  };
  const std::string signIn = R"("Device":"device-deep-acct","Email":"deep@example.com","Passphrase":"correct horse",)";
  const HeaderList secret = {{"device-secret", ClientSecret}};
  const Route routes[] = {
      {"account/create", {}, signIn, 1000},
      {"account/sign-in", {}, signIn, 1000},
      {"account/refresh", {}, R"("Device":"device-deep-acct","IdToken":"x",)", 1000},
      {"account/move", {}, R"("Device":"device-deep-acct","IdToken":"x",)", 1000},
      {"user/device-deep-bound/save", secret, R"("DeviceUniqueIdentifier":"device-deep-bound",)", 170000},
      {"user/device-deep-new/save", secret, R"("DeviceUniqueIdentifier":"device-deep-new",)", 170000},
  };
  for (const Route& route : routes) {
    for (const std::string& deep : {DeepArrays(route.Depth), DeepObjects(route.Depth)}) {
      SCOPED_TRACE(route.Path + (deep[0] == '[' ? " arrays" : " objects"));
      EXPECT_EQ(Post(route.Path, deep, route.Headers).Status, 400) << "the deep value as the whole body";
      const HttpAnswer inside = Post(route.Path, "{" + route.Members + "\"Deep\":" + deep + "}", route.Headers);
      EXPECT_EQ(inside.Status, 400);
      EXPECT_NE(inside.Body.find("Deep"), std::string::npos) << inside.Body;
      EXPECT_NE(inside.Body.find("nested deeper than 32 arrays and objects"), std::string::npos) << inside.Body;
      ASSERT_EQ(HttpClient(Server->Port()).Send("GET", "/healthz").Status, 200) << "the server still serves";
    }
    if (route.Depth < 170000) {
      EXPECT_EQ(Post(route.Path, DeepArrays(170000), route.Headers).Status, 413) << "past the account body limit";
    }
  }
  EXPECT_EQ(Get("user/device-deep-bound", secret).Status, 200);
  EXPECT_NE(
      Post("account/create", R"({"Device":"device-deep-acct","Email":"deep@example.com","Passphrase":"correct horse"})")
          .Body.find("IdToken"),
      std::string::npos)
      << "the refused creations made no account";
  EXPECT_EQ(Get("user/device-deep-new").Header("device-secret").size(), 32u) << "the refused saves bound nothing";
}

// A member given twice could be read as its first value by one reader and its last by another, so such a
// save or account body is refused, naming the member, and nothing changes.
TEST_F(RefusedBodiesTest, AMemberGivenTwiceIsRefusedNamingIt) {
  Start();
  StoreRecord("device-twice");
  const HeaderList secret = {{"device-secret", ClientSecret}};
  struct Case {
    std::string Route;
    std::string Body;
    std::string Named;
  };
  const Case cases[] = {
      {"user/device-twice/save", R"({"DeviceUniqueIdentifier":"device-twice","DeviceUniqueIdentifier":"device-other"})",
       "not a save document: DeviceUniqueIdentifier: member given twice in one object"},
      {"user/device-twice/save", R"({"DeviceUniqueIdentifier":"device-twice","Pseudo":"Ann","Pseudo":"Bob"})",
       "not a save document: Pseudo: member given twice in one object"},
      {"user/device-twice/save",
       R"({"DeviceUniqueIdentifier":"device-twice","ChestItems":[{"Item":{"Id":1},"Nb":1,"Nb":900}]})",
       "not a save document: ChestItems[0].Nb: member given twice in one object"},
      {"account/create",
       R"({"Device":"device-twice","Email":"a@example.com","Email":"b@example.com","Passphrase":"correct horse"})",
       "Email: member given twice in one object"},
      {"account/sign-in",
       R"({"Device":"device-twice","Device":"device-other","Email":"a@example.com","Passphrase":"correct horse"})",
       "Device: member given twice in one object"},
      {"account/refresh", R"({"Device":"device-twice","IdToken":"x","IdToken":"y"})", "IdToken: member given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Route + " " + c.Body);
    const HttpAnswer answer = Post(c.Route, c.Body, secret);
    EXPECT_EQ(answer.Status, 400);
    EXPECT_NE(answer.Body.find(c.Named), std::string::npos) << answer.Body;
  }
  const HttpAnswer fetched = Get("user/device-twice", secret);
  EXPECT_NE(fetched.Body.find("\\\"Crowns\\\":321"), std::string::npos) << "the record is unchanged: " << fetched.Body;
  EXPECT_EQ(Post("account/create", R"({"Device":"device-twice","Email":"a@example.com","Passphrase":"correct horse"})",
                 secret)
                .Status,
            200)
      << "the refused creation made no account";
}

// A refused save to a device that has no secret yet binds nothing and uses up no first contact: a fetch
// without a secret afterwards still gets a fresh one, and the first-contact budget lasts for those fetches.
TEST_F(RefusedBodiesTest, ARefusedSaveBindsNothingAndUsesNoFirstContact) {
  struct Case {
    const char* What;
    std::string Body;  // "DEVICE" stands for the device of the route
    std::string Sequence;
    std::string Message;  // as the refusal gave it before
  };
  const std::string good = SaveDocumentFor("DEVICE");
  const Case cases[] = {
      {"an array", "[]", "", "the save body must be a JSON object"},
      {"cut short", "{", "", "not a save document: not valid JSON at byte 1"},
      {"a string", "\"x\"", "", "the save body must be a JSON object"},
      {"invalid UTF-8", "{\"DeviceUniqueIdentifier\":\"DEVICE\",\"Pseudo\":\"ab\xC3\x28\"}", "",
       "not a save document: not valid JSON at byte"},
      {"a lone surrogate", R"({"DeviceUniqueIdentifier":"DEVICE","Pseudo":"Zo\udc00"})", "",
       "not a save document: Pseudo: a \\\\u escape that is not text (a lone UTF-16 surrogate)"},
      {"a bad save-sequence", good, "12a", "save-sequence must be a decimal number below 2^63"},
      {"another device's record", SaveDocumentFor("device-someone"), "",
       "DeviceUniqueIdentifier does not match the device of the route"},
      {"the device named twice", R"({"DeviceUniqueIdentifier":"DEVICE","DeviceUniqueIdentifier":"DEVICE"})", "",
       "DeviceUniqueIdentifier: member given twice in one object"},
      {"nested too deep", R"({"DeviceUniqueIdentifier":"DEVICE","Deep":)" + DeepArrays(170000) + "}", "",
       "nested deeper than 32"},
  };
  const size_t budget = std::size(cases);  // one first contact for each case's fetch, none for its save
  Start({"--new-devices-per-address", std::to_string(budget)});
  for (size_t i = 0; i < budget; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.What);
    const std::string device = "device-refused-" + std::to_string(i);
    std::string body = c.Body;
    for (size_t at; (at = body.find("DEVICE")) != std::string::npos;) body.replace(at, 6, device);
    HeaderList headers = {{"device-secret", ClientSecret}};
    if (!c.Sequence.empty()) headers.emplace_back("save-sequence", c.Sequence);

    const HttpAnswer refused = Post("user/" + device + "/save", body, headers);
    EXPECT_EQ(refused.Status, 400);
    EXPECT_NE(refused.Body.find(c.Message), std::string::npos) << refused.Body;
    const HttpAnswer fetched = Get("user/" + device);
    EXPECT_EQ(fetched.Status, 200) << fetched.Body;
    EXPECT_EQ(fetched.Body, "{\"Datas\":null}");
    EXPECT_EQ(fetched.Header("device-secret").size(), 32u) << "the device was still unbound";
  }
  EXPECT_EQ(Get("user/device-refused-last").Status, 429) << "the budget was exactly the fetches'";
}

}  // namespace
}  // namespace server::testing
