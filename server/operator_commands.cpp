/*
 * Carries out one operator command given as words. RunOperatorCommand matches the words against
 * the known forms, checks the device id where the command takes one, and calls the function that
 * does the work on the storage. Storage errors become a message and status 1 here; other
 * exceptions pass to the caller.
 */
#include "server/operator_commands.h"

#include <ctime>
#include <fstream>
#include <sstream>

#include "server/routes/path_segment.h"
#include "server/routes/save_validation.h"

namespace server {

namespace {

// The newline added after the document is not part of it; RecordPut strips it again, so the output
// of a get can be put back.
int RecordGet(const std::string& device, Storage& storage, std::ostream& out, std::ostream& err) {
  const auto document = storage.LoadDocument(device);
  if (!document) {
    err << "tierlands-server: no record for device " << device << "\n";
    return 1;
  }
  out << *document << "\n";
  return 0;
}

int RecordPut(const std::string& device, const std::string& file, Storage& storage, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "tierlands-server: cannot read " << file << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string document = text.str();
  while (!document.empty() && (document.back() == '\n' || document.back() == '\r')) document.pop_back();
  // Checked before anything is written, so a refused file leaves the stored record as it was.
  auto accepted = ValidateSave(device, document);
  if (!accepted) {
    err << "tierlands-server: " << file << " was not restored: " << accepted.Error().Message << "\n";
    return 1;
  }
  auto& save = accepted.Value();
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  storage.RestoreDocument(
      {device, StoredDocument::Of(document), std::nullopt, std::move(save.PseudoKey), save.PointsPerDay, now.count()});
  err << "tierlands-server: restored the record of device " << device << "\n";
  return 0;
}

// Returns 0 in both cases, so running the reset twice is harmless.
int DeviceReset(const std::string& device, Storage& storage, std::ostream& err) {
  if (storage.ForgetDeviceSecret(device)) {
    err << "tierlands-server: device " << device << " has no secret now; its next fetch binds a new one\n";
  } else {
    err << "tierlands-server: device " << device << " had no secret; nothing changed\n";
  }
  return 0;
}

constexpr int64_t UnusedAfterSeconds = 86400;

// For example, 86400 gives 1970-01-02T00:00:00Z: 20 characters and the terminator, well within the
// buffer.
std::string UtcTime(int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm parts{};
  gmtime_r(&time, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// "records unused" lists, "records prune" removes: records saved once and made over a day ago. Each line
// names a device and when its record was made; the count closes the output.
int UnusedRecords(bool remove, Storage& storage, int64_t now, std::ostream& out, std::ostream& err) {
  // With `now` at 1000000 the cutoff is 913600. The same cutoff goes to the listing and to each
  // removal, so both apply one limit.
  const int64_t createdBefore = now - UnusedAfterSeconds;
  size_t count = 0;
  for (const auto& record : storage.UnusedRecords(createdBefore)) {
    if (remove && !storage.RemoveUnusedRecord(record.Device, createdBefore)) continue;  // saved meanwhile
    out << record.Device << " " << UtcTime(record.Created) << "\n";
    ++count;
  }
  // The summary goes to `err`, which leaves `out` with nothing but record lines for a script to
  // read.
  err << "tierlands-server: " << count << (remove ? " unused records removed" : " unused records")
      << " (saved once, made before " << UtcTime(createdBefore) << ")\n";
  return 0;
}

}  // namespace

int RunOperatorCommand(const std::vector<std::string>& words, Storage& storage, int64_t now, std::ostream& out,
                       std::ostream& err) {
  // True when there are exactly `count` words and they begin with `prefix`; the words after the
  // prefix are arguments. The size is compared first, so `count` must be at least the prefix's
  // length for the indexing to stay in range.
  const auto is = [&](std::initializer_list<const char*> prefix, size_t count) {
    if (words.size() != count) return false;
    size_t i = 0;
    for (const char* word : prefix) {
      if (words[i++] != word) return false;
    }
    return true;
  };
  // Handled before the device commands because these forms have two words, and words[2] is read
  // below.
  const bool listUnused = is({"records", "unused"}, 2);
  if (listUnused || is({"records", "prune"}, 2)) {
    try {
      return UnusedRecords(!listUnused, storage, now, out, err);
    } catch (const StorageError& error) {
      err << "tierlands-server: " << error.what() << "\n";
      return 1;
    }
  }
  const bool get = is({"record", "get"}, 3);
  const bool put = is({"record", "put"}, 4);
  const bool reset = is({"device", "reset"}, 3);
  if (!get && !put && !reset) {
    err << "tierlands-server: unknown command; use record get D, record put D FILE, device reset D, records unused,"
           " records prune, backup DEST or restore SRC\n";
    return 2;
  }
  // Each form that gets this far has at least three words, with the device id third.
  const std::string& device = words[2];
  if (!IsValidDeviceId(device)) {
    err << "tierlands-server: a device id is 8 to 128 characters of A-Z, a-z, 0-9, '_' and '-'\n";
    return 2;
  }
  try {
    if (get) return RecordGet(device, storage, out, err);
    if (put) return RecordPut(device, words[3], storage, err);
    return DeviceReset(device, storage, err);
  } catch (const StorageError& error) {
    err << "tierlands-server: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace server
