// Backups of a running server's SQLite store and restores of one into a stopped server's place, through the
// real executable: every save acknowledged before the backup began comes back byte for byte, with the
// device bindings and the keys; a restore refuses while a server runs on the store and keeps what it
// replaces.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "game/records/save_document.h"
#include "tests/game/support/service_skip.h"
#include "tests/game/support/temp_folder.h"
#include "tests/server/http_client.h"
#include "tests/server/postgres_cluster.h"
#include "tests/server/save_documents.h"
#include "tests/server/server_process.h"

namespace server::testing {
namespace {

using tierlands::testing::TempFolder;

// The save document in a fetch's {"Datas": "..."} envelope; "" when there is none.
std::string DocumentIn(const std::string& body) {
  rapidjson::Document envelope;
  envelope.Parse(body.c_str(), body.size());
  // A body that fails to parse, is no object or has Datas as anything but a string, such as
  // {"Datas":null}, ends here, because GetString may be called on string values only. The caller
  // then compares "" with the document it expects and fails with a readable message.
  if (envelope.HasParseError() || !envelope.IsObject() || !envelope.HasMember("Datas") || !envelope["Datas"].IsString()) {
    return "";
  }
  // The length goes along so that a NUL inside the document cannot cut it short, which a byte for
  // byte comparison would otherwise miss.
  return {envelope["Datas"].GetString(), envelope["Datas"].GetStringLength()};
}

// A game install that made its own device secret, as the client does.
struct Device {
  std::string Id;
  std::string Secret;

  // The secret is a parameter and not the member, so that Fetch can also be tried with a wrong
  // one.
  HeaderList Headers(const std::string& key, const std::string& secret) const {
    return {{"api-key", key}, {"device-secret", secret}};
  }
  // The sequence is given apart from the document, so a test can send a newer document under a
  // number already used and see that the number decides.
  HttpAnswer Save(HttpClient& http, const std::string& key, int64_t sequence, const std::string& document) const {
    auto headers = Headers(key, Secret);
    headers.emplace_back("save-sequence", std::to_string(sequence));
    return http.Send("POST", "/api/user/" + Id + "/save", headers, document);
  }
  HttpAnswer Fetch(HttpClient& http, const std::string& key, const std::string& secret) const {
    return http.Send("GET", "/api/user/" + Id, Headers(key, secret));
  }
};

// The same n gives the same id and secret each time, so a Device built after a restore is the one
// that saved before it. For n = 7 the id is "device-backup7".
Device NthDevice(int n) {
  const std::string id = "device-backup" + std::to_string(n);
  return {id, "secret-of-" + id + "-made-by-the-game-itself"};
}

// The n-th save of a device: a whole save document unlike every other one of it.
std::string NthSave(const Device& device, int n) { return SaveDocumentFor(device.Id, "", n); }


// Puts the data folder ahead of the command: {"backup", "x"} runs as --data-dir <folder> backup x.
ProgramRun RunOn(const TempFolder& data, std::vector<std::string> command) {
  std::vector<std::string> words{"--data-dir", data.Path().string()};
  words.insert(words.end(), command.begin(), command.end());
  return RunServerProgram(words);
}

// Runs deploy/postgres_backup.sh with these words; its exit code and what it printed.
ProgramRun RunPostgresBackup(const std::vector<std::string>& words) {
  // The deploy folder is found from the fixtures folder, two levels up.
  std::string command = (std::filesystem::path(TIERLANDS_TEST_FIXTURES).parent_path().parent_path() /
                         "deploy/postgres_backup.sh").string();
  // The quotes keep the shell from splitting or expanding a word, such as a URL with & or ? in it.
  // The words must hold no single quote themselves.
  for (const auto& word : words) command += " '" + word + "'";
  ProgramRun run;
  // popen reads standard output only; 2>&1 brings the error messages into the same text, so Err
  // holds both.
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe)) run.Err += buffer;
  // pclose returns a wait status and not an exit code, hence the macros below. A pipe that never
  // opened, or a shell ended by a signal, gives ExitCode -1, which fails checks for 0 and for 1
  // alike.
  const int status = pipe ? pclose(pipe) : -1;
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// One saver thread per device keeps saving while the backup runs, so the exact save it catches is
// unknown. The test brackets it instead: the count read before the backup is the least it may
// hold, the count read after it the most.
TEST(ServerBackup, ABackupTakenWhileSavingRestoresEverySaveAcknowledgedBeforeItWithItsBinding) {
  TempFolder data;
  TempFolder backups;
  TempFolder elsewhere;  // a new machine's data dir
  ServerProcess server(data.Path(), {"--save-rate", "100000"});  // the savers go as fast as they can
  const std::string key = server.ApiKey();

  constexpr int Devices = 4;
  constexpr int MostSaves = 3000;  // bounds each saver's loop
  // The last save number answered with 200, per device. Each saver writes its own element and the
  // main thread reads them all. The vector gets its full size here because atomics cannot be moved
  // as it grows.
  std::vector<std::atomic<int>> acknowledged(Devices);
  std::atomic<bool> stop = false;
  std::vector<std::thread> savers;
  for (int d = 0; d < Devices; ++d) {
    // d is captured by value, since the loop goes on changing it while the thread runs.
    savers.emplace_back([&, d] {
      HttpClient http(server.Port());
      const Device device = NthDevice(d);
      for (int n = 1; n <= MostSaves && !stop; ++n) {
        // A saver that gets another status just ends. The main thread notices by its count
        // standing still, which the allPast check after the backup reports.
        if (device.Save(http, key, n, NthSave(device, n)).Status != 200) return;
        // Set only once the answer has arrived, so every save up to this number was acknowledged.
        acknowledged[d] = n;
      }
    });
  }
  const auto allPast = [&](const std::vector<int>& marks) {
    for (int d = 0; d < Devices; ++d) {
      // A device is past its mark when its count is higher, or when its saver has used up all its
      // saves and can go no further. Without the second condition a fast saver that finished early
      // would hold up the wait until its time ran out.
      if (acknowledged[d] <= marks[d] && acknowledged[d] < MostSaves) return false;
    }
    return true;
  };
  // Waits at most 3000 times 5 ms, about 15 seconds, and does not say whether it succeeded, so a
  // caller that needs to know asks allPast again.
  const auto waitUntilAllPast = [&](const std::vector<int>& marks) {
    for (int wait = 0; wait < 3000 && !allPast(marks); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  // Lets each device get beyond save 20, so that the backup starts on a store with savers well
  // under way.
  waitUntilAllPast(std::vector<int>(Devices, 20));

  // Every save counted here was answered before the backup began.
  std::vector<int> beforeBackup(Devices);
  for (int d = 0; d < Devices; ++d) beforeBackup[d] = acknowledged[d];
  const auto destination = backups.Path() / "monday";
  const auto backup = RunOn(data, {"backup", destination.string()});
  ASSERT_EQ(backup.ExitCode, 0) << backup.Err;
  // The count is of records, one per device, however many saves each device has made.
  EXPECT_NE(backup.Err.find("backed up " + std::to_string(Devices) + " records"), std::string::npos) << backup.Err;
  std::vector<int> afterBackup(Devices);
  // Read after the backup program has ended, as the upper bound; reading it earlier would leave
  // out saves the backup could still catch.
  for (int d = 0; d < Devices; ++d) afterBackup[d] = acknowledged[d];
  waitUntilAllPast(afterBackup);
  EXPECT_TRUE(allPast(afterBackup)) << "the server went on saving after the backup";
  stop = true;
  for (auto& saver : savers) saver.join();

  const auto restore = RunOn(elsewhere, {"restore", destination.string()});
  ASSERT_EQ(restore.ExitCode, 0) << restore.Err;
  // Started only after the restore, so that it finds the restored keys and records in its folder.
  ServerProcess restored(elsewhere.Path());
  EXPECT_EQ(restored.ApiKey(), key) << "the shipped games' key comes back with the records";
  EXPECT_EQ(ReadFile(elsewhere.Path() / "account-key"), ReadFile(data.Path() / "account-key"));

  HttpClient http(restored.Port());
  for (int d = 0; d < Devices; ++d) {
    const Device device = NthDevice(d);
    const auto fetched = device.Fetch(http, key, device.Secret);
    ASSERT_EQ(fetched.Status, 200) << "the old secret still opens " << device.Id;
    const std::string document = DocumentIn(fetched.Body);
    const auto read = game::ReadSaveDocument(document);
    ASSERT_TRUE(read) << device.Id << " holds a broken record";
    // Crowns tells which save this is, and the comparison with NthSave below confirms it. With 40
    // counted before the backup and 55 after it, any n from 40 to 55 passes.
    const int n = read.Value().Crowns;
    EXPECT_GE(n, beforeBackup[d]) << device.Id << " lost a save acknowledged before the backup";
    EXPECT_LE(n, afterBackup[d]) << device.Id << " holds a save acknowledged after the backup ended";
    EXPECT_EQ(document, NthSave(device, n)) << "byte for byte";

    EXPECT_EQ(device.Fetch(http, key, device.Secret + "x").Status, 403) << "a wrong secret is still refused";
    // Number n is already taken by the restored record. The document is that of n + 1, so the save
    // differs from the stored one and can only be ignored for its number.
    const auto older = device.Save(http, key, n, NthSave(device, n + 1));
    EXPECT_EQ(older.Body, "{\"Saved\":\"ignored\"}") << "the save order comes back too";
    // MostSaves + 1 is higher than any number a saver can have sent, so it is new whatever the
    // backup caught.
    EXPECT_EQ(device.Save(http, key, MostSaves + 1, NthSave(device, MostSaves + 1)).Body, "{\"Saved\":\"stored\"}");
  }
}

// Save 1 goes into the backup and save 2 only into the live store, so the document read later
// tells which of the two stores it came from.
TEST(ServerBackup, ARestoreRefusesWhileAServerRunsAndKeepsWhatItReplaces) {
  TempFolder data;
  TempFolder backups;
  const Device device = NthDevice(7);
  // Held by pointer so that a second server can take its place on the same folder at the end.
  auto server = std::make_unique<ServerProcess>(data.Path());
  const std::string key = server->ApiKey();
  {
    HttpClient http(server->Port());
    ASSERT_EQ(device.Save(http, key, 1, NthSave(device, 1)).Status, 200);
    ASSERT_EQ(RunOn(data, {"backup", (backups.Path() / "first").string()}).ExitCode, 0);
    ASSERT_EQ(device.Save(http, key, 2, NthSave(device, 2)).Status, 200);
  }

  const auto refused = RunOn(data, {"restore", (backups.Path() / "first").string()});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_NE(refused.Err.find("a server is running on"), std::string::npos) << refused.Err;
  EXPECT_NE(refused.Err.find("records.sqlite3.lock"), std::string::npos) << "it says how it knows: " << refused.Err;

  // SIGKILL cannot be caught, so the server gets no chance to close its store, and save 2 may
  // still be in SQLite's log when the restore sets the store aside.
  EXPECT_EQ(server->StopWith(SIGKILL), 128 + SIGKILL) << "a crashed server holds no lock";
  const auto restore = RunOn(data, {"restore", (backups.Path() / "first").string()});
  ASSERT_EQ(restore.ExitCode, 0) << restore.Err;
  const std::string marker = "what it replaced is kept in ";
  const size_t at = restore.Err.find(marker);
  ASSERT_NE(at, std::string::npos) << restore.Err;
  // Takes the rest of the line after the marker as the path. Without a line end, find gives npos
  // and substr simply runs to the end of the text.
  const std::string kept = restore.Err.substr(at + marker.size(), restore.Err.find('\n', at) - at - marker.size());

  // Opens the kept store directly as the storage, with another data folder, so the restored one is
  // left alone. The command adds a line end to the document.
  const auto replaced = RunServerProgram({"--storage", "sqlite:" + kept, "--data-dir", backups.Path().string(), "record",
                                          "get", device.Id});
  EXPECT_EQ(replaced.Out, NthSave(device, 2) + "\n") << "the replaced store keeps even what was still in its log";

  // The new server starts before the old object is destroyed, which works because the old process
  // has already been killed.
  server = std::make_unique<ServerProcess>(data.Path());
  HttpClient http(server->Port());
  EXPECT_EQ(DocumentIn(device.Fetch(http, key, device.Secret).Body), NthSave(device, 1));
}

TEST(ServerBackup, BackupsAndRestoresThatCannotBeDoneAreRefusedSayingWhy) {
  TempFolder data;
  TempFolder other;
  const auto notEmpty = other.Write("full/note.txt", "kept");
  // It has the file name of a real backup, but its bytes lack the header every SQLite database
  // starts with, so the name alone must not be enough.
  const auto damaged = other.Write("damaged/records.sqlite3", std::string(8192, 'x'));
  // A key file without records.sqlite3 beside it does not make a backup.
  other.Write("no-records/api-key", "0123456789abcdef\n");
  struct Case {
    const char* What;
    std::vector<std::string> Words;
    const char* Says;
  };
  const Case cases[] = {
      {"a backup of a store never made", {"backup", (other.Path() / "new").string()}, "no database at"},
      {"a backup into a folder that holds files", {"backup", notEmpty.parent_path().string()}, "not an empty folder"},
      {"a restore of a folder without records", {"restore", (other.Path() / "no-records").string()}, "not a backup"},
      {"a restore of a damaged file", {"restore", damaged.parent_path().string()}, "not a backup"},
  };
  for (const auto& c : cases) {
    const auto run = RunOn(data, c.Words);
    EXPECT_EQ(run.ExitCode, 1) << c.What;
    EXPECT_NE(run.Err.find(c.Says), std::string::npos) << c.What << ": " << run.Err;
  }
  // This covers the first case as well: a backup must not create the missing store it was asked to
  // copy.
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "records.sqlite3")) << "a refused restore writes nothing";
  EXPECT_EQ(ReadFile(notEmpty), "kept");

  // With PostgreSQL storage the server's own backup command exits with 1, and its message must
  // name pg_dump.
  const auto postgres = RunServerProgram({"--storage", "postgresql://nobody@127.0.0.1:1/none", "--data-dir",
                                          data.Path().string(), "backup", (other.Path() / "pg").string()});
  EXPECT_EQ(postgres.ExitCode, 1);
  EXPECT_NE(postgres.Err.find("pg_dump"), std::string::npos) << postgres.Err;
}

// The deploy script's pg_dump backup of a serving PostgreSQL store, restored into another database: the
// record, its binding and the keys come back; the restore refuses while a server uses the database.
TEST(ServerBackup, APostgresBackupOfTheDeployScriptRestoresRecordsBindingsAndKeys) {
  // Null where no PostgreSQL can be used; the macro has to leave the test then, since cluster is
  // used below.
  auto* cluster = PostgresCluster::Shared();
  if (!cluster) TIERLANDS_SKIP_WITHOUT_SERVICE("PostgreSQL not tested: " + PostgresCluster::WhyUnavailable());
  TempFolder data;
  TempFolder backups;
  TempFolder elsewhere;
  const std::string url = cluster->NewDatabase();
  const Device device = NthDevice(9);
  const auto destination = (backups.Path() / "nightly").string();
  {
    ServerProcess server(data.Path(), {"--storage", url});
    HttpClient http(server.Port());
    ASSERT_EQ(device.Save(http, server.ApiKey(), 5, NthSave(device, 5)).Status, 200);
    // The data folder is passed beside the URL because the key is a file there and not in the
    // database.
    const auto backup = RunPostgresBackup({"backup", url, data.Path().string(), destination});
    ASSERT_EQ(backup.ExitCode, 0) << backup.Err;
    EXPECT_EQ(backup.Err.find(url), std::string::npos) << "the URL may hold a password";
  }

  const std::string restoredUrl = cluster->NewDatabase();
  // This server serves two checks: it keeps the target database in use, so the first restore is
  // refused, and it leaves a key in the folder for the second restore to set aside.
  auto server = std::make_unique<ServerProcess>(elsewhere.Path(), std::vector<std::string>{"--storage", restoredUrl});
  const auto refused = RunPostgresBackup({"restore", restoredUrl, elsewhere.Path().string(), destination});
  EXPECT_EQ(refused.ExitCode, 1);
  EXPECT_NE(refused.Err.find("stop every server"), std::string::npos) << refused.Err;
  server.reset();

  const auto restore = RunPostgresBackup({"restore", restoredUrl, elsewhere.Path().string(), destination});
  ASSERT_EQ(restore.ExitCode, 0) << restore.Err;
  EXPECT_NE(restore.Err.find("api-key.before-restore-"), std::string::npos) << "the key it replaced is kept";
  ServerProcess restored(elsewhere.Path(), {"--storage", restoredUrl});
  EXPECT_EQ(ReadFile(elsewhere.Path() / "api-key"), ReadFile(data.Path() / "api-key"));
  HttpClient http(restored.Port());
  EXPECT_EQ(DocumentIn(device.Fetch(http, restored.ApiKey(), device.Secret).Body), NthSave(device, 5));
  EXPECT_EQ(device.Fetch(http, restored.ApiKey(), device.Secret + "x").Status, 403);
  // Sequence 5 was used before the backup, so the different document of save 6 is ignored under
  // it.
  EXPECT_EQ(device.Save(http, restored.ApiKey(), 5, NthSave(device, 6)).Body, "{\"Saved\":\"ignored\"}");
}

}  // namespace
}  // namespace server::testing
