// One SQLite connection with its prepared statements, set up the way the server's storage runs it:
// WAL journal, synchronous=NORMAL (a commit survives a crash of the process), a wait of up to ten seconds
// for a lock another connection holds, so an operator command can share the file with a running server.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// A prepared statement, reset and cleared of its bindings when the next use begins. Owned by its connection.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Starts a new use: resets the statement and clears its parameters. Parameters count from 1.
  SqliteStatement& Begin();
  SqliteStatement& Bind(int index, std::string_view text);
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, std::optional<int64_t> value);
  // Steps once: true while a row is ready, false when done; throws StorageError on failure.
  bool Step();
  // Runs to completion; throws on failure.
  void Run();

  bool IsNull(int column) const;
  bool IsBlob(int column) const;
  int64_t Int(int column) const;
  std::string_view Text(int column) const;  // a text's or a blob's bytes, valid until the next Step or Begin

 private:
  sqlite3* Db;
  sqlite3_stmt* Handle = nullptr;
};

class SqliteConnection {
 public:
  // Opens (creating when asked) the database file; throws StorageError naming the path on failure.
  SqliteConnection(const std::string& path, bool create);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // The connection's statement for this SQL text, prepared on first use. `sql` must be a string literal:
  // statements are cached by its address.
  SqliteStatement& Statement(const char* sql);
  // Runs SQL without results (schema, pragmas, transaction control); throws on failure.
  void Execute(const char* sql);
  int Changes() const;
  // Calls `committed` (on the committing thread) after each commit with the pages the log now holds.
  void OnCommit(std::function<void(int logPages)> committed);
  // A passive checkpoint of the log into the database file; a failure is left for the next one.
  void Checkpoint();
  // Copies the whole log into the database file and has the next commit write the log from its start
  // again; it waits up to 20 ms for the readers still using the log. The file keeps its size: cutting it
  // back would free every page of it, tens of milliseconds for 32 MiB. False when it could not finish (a
  // reader held on): the next one does the rest.
  bool RestartLog();
  int PageSize();
  // Moves on whenever another connection commits to the database (this one's own commits leave it).
  int64_t DataVersion();

 private:
  sqlite3* Db = nullptr;
  std::map<const char*, SqliteStatement> Statements;
  std::function<void(int)> Committed;
};

}  // namespace server
