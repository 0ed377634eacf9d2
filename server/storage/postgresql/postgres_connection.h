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

// A parameter: text, SQL NULL, or raw bytes for a BYTEA column.
struct PostgresParam {
  PostgresParam(std::string_view text) : Value(text) {}
  PostgresParam(const std::string& text) : Value(text) {}
  PostgresParam(std::nullopt_t) {}
  static PostgresParam Bytes(std::string_view bytes) {
    PostgresParam param(bytes);
    param.Binary = true;
    return param;
  }

  std::optional<std::string_view> Value;
  bool Binary = false;
};

class PostgresConnection {
 public:
  // Connects with a libpq connection string or postgresql:// URL; throws StorageError on failure. The URL
  // may hold a password, so no message repeats it. A statement running longer than statementLimit is
  // cancelled by the database and throws StorageError.
  PostgresConnection(const std::string& url, std::chrono::milliseconds statementLimit);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  // Runs the statement, prepared on this connection at first use (cached by the literal's address). With
  // binaryResults every column comes as its raw bytes (a BYTEA's bytes, a TEXT's UTF-8), for reading
  // BYTEA; integers would then be binary too, so such queries select text and bytes only.
  PostgresResult Run(const char* sql, const std::vector<PostgresParam>& params = {}, bool binaryResults = false);
  // Runs SQL without parameters (schema, transaction control).
  void Execute(const char* sql);
  // False once the server closed the connection; the pool then drops it.
  bool Healthy() const;

 private:
  PGconn* Connection = nullptr;
  std::map<const char*, std::string> Prepared;
};

}  // namespace server
