// A throwaway PostgreSQL server for the storage tests: initdb and pg_ctl from Debian's postgresql package,
// in a temporary folder, on a free loopback port. initdb and postgres refuse to run as root, so as root the
// cluster runs as the unprivileged user "nobody". One cluster serves the whole test program.
#pragma once

#include <memory>
#include <string>

namespace server::testing {

class PostgresCluster {
 public:
  // The program's cluster, started on first use; null when PostgreSQL cannot run here, with the reason in
  // WhyUnavailable().
  static PostgresCluster* Shared();
  static const std::string& WhyUnavailable();

  ~PostgresCluster();

  // A new empty database and its URL (postgresql://…), so tests never see each other's rows.
  std::string NewDatabase();

 private:
  PostgresCluster() = default;
  static std::unique_ptr<PostgresCluster> Start(std::string& why);

  std::string Root;    // the temporary folder: data/ and the socket
  std::string BinDir;  // where initdb, pg_ctl and psql are
  int Port = 0;
  int Databases = 0;
};

}  // namespace server::testing
