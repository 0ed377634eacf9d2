/*
 * Sets up a PostgreSQL cluster in a temporary folder when a test first asks for it, creates
 * databases in it on request, and stops and deletes it at the end. Start stops at the first step
 * that fails, leaving the reason in Why's string. Shared keeps the result in a static, so a failed
 * start is not tried again.
 */
#include "tests/server/postgres_cluster.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tests/server/server_process.h"

namespace server::testing {

namespace {

std::string FindBinDir() {
  std::error_code ignored;
  if (!std::filesystem::exists("/usr/lib/postgresql", ignored)) return "";
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back((entry.path() / "bin").string());
  }
  if (found.empty()) return "";
  std::sort(found.begin(), found.end());
  return found.back();
}

// Runs a shell command line as the cluster's user; quiet unless it fails.
bool RunAs(const std::string& command, const std::string& log) {
  // Only the command runs as nobody; the shell that opens the log keeps the caller's rights.
  const std::string prefix = geteuid() == 0 ? "runuser -u nobody -- " : "";
  return std::system((prefix + command + " >>" + log + " 2>&1").c_str()) == 0;
}

}  // namespace

namespace {
std::string& Why() {
  static std::string why;
  return why;
}
}  // namespace

PostgresCluster* PostgresCluster::Shared() {
  static std::unique_ptr<PostgresCluster> cluster = Start(Why());
  return cluster.get();
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string& why) {
  // The constructor is private, out of make_unique's reach. From here on, an early return runs the
  // destructor, which removes the folder once Root is set.
  auto cluster = std::unique_ptr<PostgresCluster>(new PostgresCluster);
  cluster->BinDir = FindBinDir();
  if (cluster->BinDir.empty()) {
    why = "PostgreSQL binaries not found under /usr/lib/postgresql/*/bin (install the postgresql package)";
    return nullptr;
  }
  if (geteuid() == 0 && !getpwnam("nobody")) {
    why = "running as root and there is no user \"nobody\" to run PostgreSQL as";
    return nullptr;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "tierlands-pg-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    why = "cannot make a temporary folder";
    return nullptr;
  }
  cluster->Root = pattern;
  // mkdtemp opens the folder to its owner alone, so nobody could not enter it otherwise.
  if (geteuid() == 0) {
    const passwd* user = getpwnam("nobody");
    if (chown(pattern.c_str(), user->pw_uid, user->pw_gid) != 0) {
      why = "cannot give the temporary folder to \"nobody\"";
      return nullptr;
    }
  }
  const std::string log = cluster->Root + "/setup.log";
  const std::string data = cluster->Root + "/data";
  cluster->Port = FreePort();
  const bool initialized = RunAs(cluster->BinDir + "/initdb --no-sync -A trust -U tierlands -D " + data, log);
  // -w waits up to 60 s until the server accepts connections. -k puts the socket into the
  // cluster's own folder, and fsync can be off because the data is thrown away.
  const bool started =
      initialized &&
      RunAs(cluster->BinDir + "/pg_ctl -D " + data + " -l " + cluster->Root + "/server.log -w -t 60 -o \"-p " +
                std::to_string(cluster->Port) + " -k " + cluster->Root +
                " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200\" start",
            log);
  if (!started) {
    why = "initdb or pg_ctl failed; see " + log;
    cluster->Root.clear();  // keep the folder for the reader of the log
    return nullptr;
  }
  return cluster;
}

const std::string& PostgresCluster::WhyUnavailable() {
  // Start must have run before the reason can be read.
  Shared();
  return Why();
}

PostgresCluster::~PostgresCluster() {
  if (Root.empty()) return;
  // Immediate mode skips the orderly shutdown, as the data is deleted next; -w waits for the stop
  // before that.
  RunAs(BinDir + "/pg_ctl -D " + Root + "/data -m immediate -w stop", "/dev/null");
  std::error_code ignored;
  std::filesystem::remove_all(Root, ignored);
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "records_" + std::to_string(getpid()) + "_" + std::to_string(++Databases);
  const std::string url = "postgresql://tierlands@127.0.0.1:" + std::to_string(Port);
  // CREATE DATABASE needs a connection to an existing database, here the postgres one that initdb
  // makes.
  if (std::system((BinDir + "/psql -q -d " + url + "/postgres -c 'CREATE DATABASE " + name + "' >/dev/null").c_str()) != 0) {
    throw std::runtime_error("cannot create database " + name);
  }
  return url + "/" + name;
}

}  // namespace server::testing
