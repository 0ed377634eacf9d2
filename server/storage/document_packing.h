// Save documents as the storage keeps them: a zstd frame where that is smaller than the document (a 40 KB
// record packs to about 2 KB), the document itself otherwise. Unpacking gives back the exact bytes packed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// The zstd frame of the document, or none when it would not be smaller.
std::optional<std::string> PackDocument(std::string_view document);
// The document a frame holds; throws StorageError for a frame that is damaged or holds more than a save
// document may (the 1 MiB body limit).
std::string UnpackDocument(std::string_view frame);

// A document in the form it is stored, packed once: the storage writes these bytes, the record cache keeps
// them.
struct StoredDocument {
  static StoredDocument Of(std::string_view document);

  std::string Bytes;        // the zstd frame, or the document itself
  bool Packed = false;
  size_t Fingerprint = 0;   // a hash of the document, to tell most other documents apart without unpacking

  // The document as the client sent it; throws StorageError for a damaged frame.
  std::string Text() const;
  // Whether this is byte for byte that document; cheap for nearly every other one.
  bool Holds(std::string_view document) const;
};

}  // namespace server
