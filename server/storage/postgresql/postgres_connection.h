// One libpq connection with its prepared statements. Parameters go as text, separately from the SQL, so no
// value ever changes what a statement does.
#pragma once

#include <libpq-fe.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// A query result; owns the PGresult.
class PostgresResult {
 public:
  explicit PostgresResult(PGresult* result) : Result(result) {}
  ~PostgresResult() { PQclear(Result); }
  PostgresResult(PostgresResult&& other) noexcept : Result(std::exchange(other.Result, nullptr)) {}
  PostgresResult(const PostgresResult&) = delete;
  PostgresResult& operator=(const PostgresResult&) = delete;

  int Rows() const { return PQntuples(Result); }
  bool IsNull(int row, int column) const { return PQgetisnull(Result, row, column) != 0; }
  std::string_view Text(int row, int column) const {
    return {PQgetvalue(Result, row, column), static_cast<size_t>(PQgetlength(Result, row, column))};
  }
  int64_t Int(int row, int column) const;
  // Rows changed by an INSERT, UPDATE or DELETE.
  int64_t Changed() const;

 private:
  PGresult* Result;
};

// A parameter: text, or SQL NULL.
using PostgresParam = std::optional<std::string_view>;

class PostgresConnection {
 public:
  // Connects with a libpq connection string or postgresql:// URL; throws StorageError on failure. The URL
  // may hold a password, so no message repeats it. A statement running longer than statementLimit is
  // cancelled by the database and throws StorageError.
  PostgresConnection(const std::string& url, std::chrono::milliseconds statementLimit);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs the statement, prepared on this connection at first use (cached by the literal's address).
  PostgresResult Run(const char* sql, const std::vector<PostgresParam>& params = {});
  // Runs SQL without parameters (schema, transaction control).
  void Execute(const char* sql);
  // False once the server closed the connection; the pool then drops it.
  bool Healthy() const;

 private:
  PGconn* Connection = nullptr;
  std::map<const char*, std::string> Prepared;
};

}  // namespace server
