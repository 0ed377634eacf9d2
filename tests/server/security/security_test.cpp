// The server's secrets: sign-in tokens (signed, expiring, bound to their key), the API key file (made once,
// owner-only, refused when it cannot be carried in a header), passphrase hashes, device secrets' rules and
// their hashes, and the constant-time comparison.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cctype>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "server/security/account_tokens.h"
#include "server/security/api_key_file.h"
#include "server/security/passphrases.h"
#include "server/security/secrets.h"
#include "tests/game/support/temp_folder.h"

namespace server {
namespace {

// Fills all 32 bytes with one value, so a test gets the same key on each run and two different
// fills give two different keys.
std::array<unsigned char, 32> KeyOf(unsigned char fill) {
  std::array<unsigned char, 32> key{};
  key.fill(fill);
  return key;
}

// --- Sign-in tokens

TEST(AccountTokensTest, ATokenNamesItsEmailUntilItExpiresAndOnlyUnderItsKey) {
  const AccountTokens tokens(KeyOf(1));
  // Issue and Verify are handed the time, so the expiry checks need no waiting and no clock.
  // Below, the token holds one second before the lifetime ends and is refused one second after it.
  const int64_t issued = 1'700'000'000;
  const std::string token = tokens.Issue("ann@example.com", issued);
  EXPECT_EQ(tokens.Verify(token, issued), "ann@example.com");
  EXPECT_EQ(tokens.Verify(token, issued + AccountTokens::LifetimeSeconds - 1), "ann@example.com");
  EXPECT_FALSE(tokens.Verify(token, issued + AccountTokens::LifetimeSeconds + 1)) << "expired";
  EXPECT_FALSE(AccountTokens(KeyOf(2)).Verify(token, issued)) << "another server's key";

  std::string altered = token;
  // Writing a fixed 'A' would change nothing when the middle character is already 'A', and the
  // untouched token would still verify. Choosing 'B' in that case makes the altered token differ
  // whatever was issued.
  altered[altered.size() / 2] = altered[altered.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_FALSE(tokens.Verify(altered, issued)) << "a changed character breaks the signature";
  // Malformed input has to come back as an empty result: an exception out of Verify would fail the
  // test too.
  for (const char* junk : {"", "not a token", "....", "a.b.c"}) EXPECT_FALSE(tokens.Verify(junk, issued)) << junk;
}

TEST(AccountTokensTest, TheKeyFileIsMadeOnceOwnerOnlyAndKept) {
  tierlands::testing::TempFolder folder;
  const std::filesystem::path file = folder.Path() / "account-key";
  // The folder is new, so this call has to make the key. The AccountTokens object is gone after
  // this line, so the second FromKeyFile below can verify the token only with the key read back
  // from the file.
  const std::string token = AccountTokens::FromKeyFile(file).Issue("ann@example.com", 100);
  struct stat info{};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries. Equality with 0600 then means
  // read and write for the owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600);
  EXPECT_EQ(AccountTokens::FromKeyFile(file).Verify(token, 100), "ann@example.com") << "the same key next start";
}

// --- The API key file

TEST(ApiKeyFileTest, AKeyIsMadeOnceThenRead) {
  tierlands::testing::TempFolder folder;
  // The "keys" folder does not exist yet, so making the key includes making its parent folder.
  const std::filesystem::path file = folder.Path() / "keys" / "api-key";
  const ApiKey made = LoadOrCreateApiKey(file);
  EXPECT_TRUE(made.Created);
  EXPECT_EQ(made.Value.size(), 16u);
  struct stat info{};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600);
  const ApiKey read = LoadOrCreateApiKey(file);
  EXPECT_FALSE(read.Created);
  EXPECT_EQ(read.Value, made.Value);
}

TEST(ApiKeyFileTest, AFileWithoutAUsableKeyIsRefusedByName) {
  // An empty file, a file with only a line end, and a key with a line break inside, which in a
  // request header would begin a second header line.
  for (const char* content : {"", "\n", "bad key\r\nX: 1\n"}) {
    tierlands::testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "api-key";
    // The stream is a temporary, closed at the end of this statement, so the content is in the
    // file before it is loaded.
    std::ofstream(file) << content;
    try {
      LoadOrCreateApiKey(file);
      ADD_FAILURE() << "accepted " << ::testing::PrintToString(std::string(content));
    } catch (const std::runtime_error& error) {
      // The message must hold the file's full path, so that whoever starts the server knows which
      // file to mend.
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
  }
}

// --- Passphrases

TEST(PassphrasesTest, AHashChecksItsPassphraseAndNoOther) {
  const std::string hash = Passphrases::Hash("a long passphrase");
  EXPECT_EQ(hash.find("a long passphrase"), std::string::npos) << "never kept in the clear";
  EXPECT_TRUE(Passphrases::Verify("a long passphrase", hash));
  EXPECT_FALSE(Passphrases::Verify("a long passphrasE", hash));
  // A stored value that is not a hash counts as a mismatch and does not throw.
  EXPECT_FALSE(Passphrases::Verify("a long passphrase", "not a hash"));
  EXPECT_NE(Passphrases::Hash("a long passphrase"), hash) << "each hash has its own salt";
}

// --- Device secrets, hashes and comparison

TEST(SecretsTest, RandomTokensAreDrawnFromLettersAndDigits) {
  std::set<std::string> drawn;
  for (int i = 0; i < 50; ++i) {
    const std::string token = RandomToken(40);
    ASSERT_EQ(token.size(), 40u);
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (char c : token) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << token;
    drawn.insert(token);
  }
  // The set drops repeats, so 50 entries mean that no two draws were equal.
  EXPECT_EQ(drawn.size(), 50u);
}

TEST(SecretsTest, ADeviceSecretIsBoundOnlyWhenLongAndPlain) {
  // The length limits are inclusive: 32 and 128 pass, 31 and 129 do not. The texts with a space or
  // a line end are 40 long, so it is that character, not the length, that refuses them.
  const struct {
    std::string Secret;
    bool Acceptable;
  } cases[] = {
      {std::string(31, 'a'), false}, {std::string(32, 'a'), true},        {std::string(128, 'Z'), true},
      {std::string(129, 'Z'), false}, {std::string(40, '-') + "_x", true}, {std::string(39, 'a') + " ", false},
      {std::string(39, 'a') + "\n", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAcceptableDeviceSecret(c.Secret), c.Acceptable) << c.Secret.size();
}

TEST(SecretsTest, HashesAndComparison) {
  // The well-known SHA-256 result for "abc", which also fixes the form as 64 lower-case hex
  // digits.
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(ConstantTimeEquals("same text", "same text"));
  EXPECT_FALSE(ConstantTimeEquals("same text", "same texT"));
  // "short" is the beginning of "shorter", so a comparison that stopped at the end of the shorter
  // text would call them equal.
  EXPECT_FALSE(ConstantTimeEquals("short", "shorter"));
  EXPECT_TRUE(ConstantTimeEquals("", ""));
}

}  // namespace
}  // namespace server
