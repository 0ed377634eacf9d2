/*
 * Runs SQL over one libpq connection, preparing each statement on first use and running it by name
 * afterwards, singly or as a pipelined transaction. Single commands pass through Check, which
 * turns a failure into a StorageError; a batch gathers its results itself and throws
 * PostgresBatchError. A connection that cannot get out of pipeline mode is marked Broken, which
 * Healthy reports to the owner. Nothing here takes a lock, so callers must keep a connection to
 * one thread at a time.
 */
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

// Parses the text form, so the column must come from a query run without binaryResults. Text that
// does not begin with a number gives 0.
int64_t PostgresResult::Int(int row, int column) const {
  const auto text = Text(row, column);
  int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// libpq gives the count as text, and an empty string for commands that have none, such as SET;
// those count as 0.
int64_t PostgresResult::Changed() const {
  const char* count = PQcmdTuples(Result);
  return count && *count ? std::stoll(count) : 0;
}

PostgresConnection::PostgresConnection(const std::string& url, std::chrono::milliseconds statementLimit)
    : Connection(PQconnectdb(url.c_str())) {
  if (PQstatus(Connection) != CONNECTION_OK) {
    const std::string message = Trimmed(PQerrorMessage(Connection));
    // A constructor that throws gets no destructor call, so the connection is closed by hand here
    // and in the catch below.
    PQfinish(Connection);
    throw StorageError("postgresql: cannot connect: " + message);
  }
  try {
    // PostgreSQL reads a bare number as milliseconds, and 0 would switch the limit off.
    Execute(("SET statement_timeout = " + std::to_string(statementLimit.count())).c_str());
  } catch (...) {
    PQfinish(Connection);
    throw;
  }
}

PostgresConnection::~PostgresConnection() { PQfinish(Connection); }

PostgresStatement::PostgresStatement(const char* sql, const std::vector<PostgresParam>& params) : SqlText(sql) {
  for (const auto& param : params) {
    // Text parameters reach libpq as C strings, which would end at the first NUL and store a
    // shortened value. Binary ones go by their length and may hold any byte.
    if (param.Value && !param.Binary && param.Value->find('\0') != std::string_view::npos) {
      throw StorageError(std::string("postgresql: a parameter of \"") + sql + "\" holds a NUL byte");
    }
    Copies.emplace_back(param.Value ? std::optional<std::string>(*param.Value) : std::nullopt);
    LengthsOf.push_back(param.Value ? static_cast<int>(param.Value->size()) : 0);
    Formats.push_back(param.Binary ? 1 : 0);
  }
}

// The pointers lead into Copies, so they hold only while the statement lives unchanged. A null
// pointer is how libpq takes SQL NULL.
std::vector<const char*> PostgresStatement::Values() const {
  std::vector<const char*> values;
  for (const auto& copy : Copies) values.push_back(copy ? copy->c_str() : nullptr);
  return values;
}

const std::string& PostgresConnection::PreparedName(const char* sql, int paramCount) {
  auto prepared = Prepared.find(sql);
  if (prepared == Prepared.end()) {
    // Numbered by how many are prepared already: statement0, then statement1. The entry is added
    // only after Check, so a failed prepare uses up no name and is tried again next time.
    const std::string name = "statement" + std::to_string(Prepared.size());
    PGresult* raw = PQprepare(Connection, name.c_str(), sql, paramCount, nullptr);
    PostgresResult result(raw);
    Check(Connection, raw, sql);
    prepared = Prepared.emplace(sql, name).first;
  }
  return prepared->second;
}

PostgresResult PostgresConnection::Run(const char* sql, const std::vector<PostgresParam>& params, bool binaryResults) {
  return RunPrepared(PostgresStatement(sql, params), binaryResults);
}

PostgresResult PostgresConnection::RunPrepared(const PostgresStatement& statement, bool binaryResults) {
  const char* sql = statement.Sql();
  const auto& name = PreparedName(sql, statement.Count());
  PGresult* raw = PQexecPrepared(Connection, name.c_str(), statement.Count(), statement.Values().data(),
                                 statement.Lengths(), statement.ParamFormats(), binaryResults ? 1 : 0);
  PostgresResult result(raw);
  Check(Connection, raw, sql);
  return result;
}

std::vector<PostgresResult> PostgresConnection::RunInOneTransaction(
    const std::vector<const PostgresStatement*>& statements) {
  std::vector<const std::string*> names;
  // Prepared before the pipeline opens, since PQprepare waits for its answer and is refused inside
  // one. The pointers need Prepared to leave its values in place as later entries are added.
  for (const auto* statement : statements) names.push_back(&PreparedName(statement->Sql(), statement->Count()));
  if (PQenterPipelineMode(Connection) != 1) {
    throw PostgresBatchError("postgresql: cannot enter pipeline mode: " + Trimmed(PQerrorMessage(Connection)), false);
  }
  // BEGIN and COMMIT travel in the pipeline too, so the batch needs no wait between commands.
  // After a failure the server skips everything up to the sync, COMMIT included, and nothing is
  // applied.
  bool sent = PQsendQueryParams(Connection, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
  for (size_t i = 0; sent && i < statements.size(); ++i) {
    const auto& statement = *statements[i];
    sent = PQsendQueryPrepared(Connection, names[i]->c_str(), statement.Count(), statement.Values().data(),
                               statement.Lengths(), statement.ParamFormats(), 0) == 1;
  }
  sent = sent && PQsendQueryParams(Connection, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
  sent = sent && PQpipelineSync(Connection) == 1;
  if (!sent) {
    // Copied before LeavePipeline, whose own libpq calls may overwrite the connection's message.
    const std::string message = Trimmed(PQerrorMessage(Connection));
    LeavePipeline();
    throw PostgresBatchError("postgresql: cannot send a batch of writes: " + message, false);
  }
  // One result (then a null) for each command sent, then the sync's.
  std::vector<PostgresResult> results;
  std::string failure;
  std::string failureState;  // the SQLSTATE of the statement that failed
  // Two more for BEGIN and COMMIT: with 3 statements there are 5 commands, and the results of
  // commands 1 to 3 are kept.
  const size_t commands = statements.size() + 2;
  for (size_t command = 0; command < commands; ++command) {
    while (PGresult* raw = PQgetResult(Connection)) {
      PostgresResult result(raw);
      const auto status = PQresultStatus(raw);
      if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        if (command > 0 && command <= statements.size()) results.push_back(std::move(result));
      } else if (failure.empty() && status != PGRES_PIPELINE_ABORTED) {
        // Only the first failure is kept; the commands after it report just that the pipeline was
        // aborted.
        failure = Trimmed(PQresultErrorMessage(raw));
        if (const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE)) failureState = state;
      }
    }
  }
  PGresult* sync = PQgetResult(Connection);
  const bool synced = sync && PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
  PQclear(sync);
  LeavePipeline();
  if (!failure.empty() || !synced || results.size() != statements.size()) {
    // Class 57 is a statement cut short (query_canceled, admin_shutdown...), class 08 a broken connection.
    const bool cutShort = failureState.starts_with("57") || failureState.starts_with("08");
    // The flag is true only when the server refused a command and the connection still works:
    // SQLSTATE 23505 gives true, while 57014, a cancelled query, gives false.
    throw PostgresBatchError("postgresql: a batch of writes failed: " +
                                 (failure.empty() ? Trimmed(PQerrorMessage(Connection)) : failure),
                             Healthy() && !failure.empty() && !cutShort);
  }
  return results;
}

void PostgresConnection::LeavePipeline() {
  // Leaving is refused while results are still unread, so each failed attempt drains some and
  // tries again, up to a bound that keeps it from looping for ever.
  for (int attempt = 0; PQexitPipelineMode(Connection) != 1; ++attempt) {
    if (attempt == 100 || !Healthy()) {
      Broken = true;  // stuck with a half-sent batch: the owner drops this connection
      return;
    }
    while (PGresult* left = PQgetResult(Connection)) PQclear(left);  // results nobody waits for any more
  }
  // A failed statement leaves its transaction open and aborted: close it, or the next use fails.
  if (Healthy() && PQtransactionStatus(Connection) != PQTRANS_IDLE) PQclear(PQexec(Connection, "ROLLBACK"));
}

void PostgresConnection::Execute(const char* sql) {
  PGresult* raw = PQexec(Connection, sql);
  PostgresResult result(raw);
  Check(Connection, raw, sql);
}

// Asks the server nothing: PQstatus tells only what libpq has already noticed, so a connection
// lost while idle can still look healthy until its next use.
bool PostgresConnection::Healthy() const { return !Broken && PQstatus(Connection) == CONNECTION_OK; }

int PostgresConnection::BackendPid() const { return PQbackendPID(Connection); }

}  // namespace server
