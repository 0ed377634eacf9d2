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

#include "server/storage/storage.h"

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

// A statement and its parameters, held by value so it can be sent later, in a batch. Text goes as text:
// libpq reads each value up to its NUL, so a NUL inside a text parameter is refused here rather than store a
// truncated record. Bytes go with their length.
class PostgresStatement {
 public:
  // Throws StorageError for a NUL inside a text parameter.
  PostgresStatement(const char* sql, const std::vector<PostgresParam>& params);
  PostgresStatement(PostgresStatement&&) = default;
  PostgresStatement& operator=(PostgresStatement&&) = default;

  const char* Sql() const { return SqlText; }
  int Count() const { return static_cast<int>(Formats.size()); }
  // libpq's arrays; valid while this statement lives.
  std::vector<const char*> Values() const;
  const int* Lengths() const { return LengthsOf.data(); }
  const int* ParamFormats() const { return Formats.data(); }

 private:
  const char* SqlText;
  std::vector<std::optional<std::string>> Copies;
  std::vector<int> LengthsOf;
  std::vector<int> Formats;
};

// A batch of writes that failed, none of it applied. WorthRetryingAlone when one statement was refused (a
// constraint, say) and the others may well pass alone; not when the database cut a statement short (its
// statement timeout, a shutdown) or the connection broke, where running them again would only wait again.
class PostgresBatchError : public StorageError {
 public:
  PostgresBatchError(const std::string& message, bool worthRetryingAlone)
      : StorageError(message), WorthRetryingAlone(worthRetryingAlone) {}
  bool WorthRetryingAlone;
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
  // Runs a statement made beforehand.
  PostgresResult RunPrepared(const PostgresStatement& statement, bool binaryResults = false);
  // Runs the statements in one transaction, sent together in pipeline mode (one round trip, one commit),
  // and gives each one's result. Throws PostgresBatchError when any fails; none of them is then applied.
  std::vector<PostgresResult> RunInOneTransaction(const std::vector<const PostgresStatement*>& statements);
  // Runs SQL without parameters (schema, transaction control).
  void Execute(const char* sql);
  // False once the server closed the connection; the pool then drops it.
  bool Healthy() const;
  // The process id of the database backend serving this connection, as its notifications name it.
  int BackendPid() const;

 private:
  // Back to one statement at a time, whatever state a batch left the connection in.
  void LeavePipeline();
  // The name of the statement prepared for this SQL on this connection, preparing it at first use.
  const std::string& PreparedName(const char* sql, int paramCount);

  PGconn* Connection = nullptr;
  bool Broken = false;
  std::map<const char*, std::string> Prepared;
};

}  // namespace server
