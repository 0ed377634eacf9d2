// Save documents as the storage keeps them: a zstd frame where that is smaller than the document (a 40 KB
// record packs to about 2 KB), the document itself otherwise. Unpacking gives back the exact bytes packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The zstd frame of the document, or none when it would not be smaller.
std::optional<std::string> PackDocument(std::string_view document);
// The document a frame holds; throws StorageError for a frame that is damaged or holds more than a save
// document may (the 1 MiB body limit).
std::string UnpackDocument(std::string_view frame);

// XXH3 of a document: tells nearly every other document apart before any byte is compared.
uint64_t DocumentHash(std::string_view document);

// A document in the form it is stored, packed once: the storage writes Bytes, the record cache keeps the
// text and its hash.
struct StoredDocument {
  static StoredDocument Of(std::string document);

  std::string Text;    // the document as the client sent it
  std::string Bytes;   // the zstd frame, or the document itself
  bool Packed = false;
  uint64_t Hash = 0;   // DocumentHash(Text)
};

}  // namespace server
