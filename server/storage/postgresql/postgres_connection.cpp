#include "server/storage/postgresql/postgres_connection.h"

#include <charconv>

#include "server/storage/storage.h"

namespace server {

namespace {
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

void Check(PGconn* connection, PGresult* raw, const char* sql) {
  const auto status = PQresultStatus(raw);
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  throw StorageError(std::string("postgresql: \"") + sql + "\" failed: " +
                     Trimmed(raw ? PQresultErrorMessage(raw) : PQerrorMessage(connection)));
}
}  // namespace

int64_t PostgresResult::Int(int row, int column) const {
  const auto text = Text(row, column);
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

int64_t PostgresResult::Changed() const {
  const char* count = PQcmdTuples(Result);
  return count && *count ? std::stoll(count) : 0;
}

PostgresConnection::PostgresConnection(const std::string& url, std::chrono::milliseconds statementLimit)
    : Connection(PQconnectdb(url.c_str())) {
  if (PQstatus(Connection) != CONNECTION_OK) {
    const std::string message = Trimmed(PQerrorMessage(Connection));
    PQfinish(Connection);
    throw StorageError("postgresql: cannot connect: " + message);
  }
  try {
    Execute(("SET statement_timeout = " + std::to_string(statementLimit.count())).c_str());
  } catch (...) {
    PQfinish(Connection);
    throw;
  }
}

PostgresConnection::~PostgresConnection() { PQfinish(Connection); }

PostgresResult PostgresConnection::Run(const char* sql, const std::vector<PostgresParam>& params, bool binaryResults) {
  auto prepared = Prepared.find(sql);
  if (prepared == Prepared.end()) {
    const std::string name = "statement" + std::to_string(Prepared.size());
    PGresult* raw = PQprepare(Connection, name.c_str(), sql, static_cast<int>(params.size()), nullptr);
    PostgresResult result(raw);
    Check(Connection, raw, sql);
    prepared = Prepared.emplace(sql, name).first;
  }
  // Text goes as text: libpq reads each value up to its NUL, so copy each into its own terminated string,
  // and refuse a NUL inside a value rather than store a truncated record. Bytes go with their length.
  std::vector<std::string> texts;
  texts.reserve(params.size());
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const auto& param : params) {
    lengths.push_back(param.Value ? static_cast<int>(param.Value->size()) : 0);
    formats.push_back(param.Binary ? 1 : 0);
    if (!param.Value) {
      values.push_back(nullptr);
    } else if (param.Binary) {
      values.push_back(param.Value->data());
    } else if (param.Value->find('\0') != std::string_view::npos) {
      throw StorageError(std::string("postgresql: a parameter of \"") + sql + "\" holds a NUL byte");
    } else {
      values.push_back(texts.emplace_back(*param.Value).c_str());
    }
  }
  PGresult* raw = PQexecPrepared(Connection, prepared->second.c_str(), static_cast<int>(params.size()),
                                 values.data(), lengths.data(), formats.data(), binaryResults ? 1 : 0);
  PostgresResult result(raw);
  Check(Connection, raw, sql);
  return result;
}

void PostgresConnection::Execute(const char* sql) {
  PGresult* raw = PQexec(Connection, sql);
  PostgresResult result(raw);
  Check(Connection, raw, sql);
}

bool PostgresConnection::Healthy() const { return PQstatus(Connection) == CONNECTION_OK; }

}  // namespace server
