#include "server/storage/document_packing.h"

#include <xxhash.h>
#include <zstd.h>

#include <algorithm>
#include <memory>

#include "server/storage/storage.h"

namespace server {

namespace {
// Level 1 packs a record twenty to one, as small as the higher levels do. Its tables (32 KB) stay in the
// processor's cache; level 3's (3/4 MB, one set for each of the server's many threads) did not, and took
// four times as long in the server as alone.
constexpr int Level = 1;
constexpr unsigned long long LargestDocument = 2 * 1024 * 1024;

unsigned long long ContentSize(std::string_view frame) {
  const auto size = ZSTD_getFrameContentSize(frame.data(), frame.size());
  if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN || size > LargestDocument) {
    throw StorageError("a stored record is damaged: its compressed form does not say a sound size");
  }
  return size;
}
}  // namespace

std::optional<std::string> PackDocument(std::string_view document) {
  // Each thread keeps its context and room for the largest frame: a fresh context per record would set up
  // and clear its tables every time, and a fresh buffer clear 40 KB to keep 2 KB of it.
  thread_local const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  thread_local std::string room;
  if (!context) throw StorageError("zstd: out of memory for a compression context");
  room.resize(std::max(room.size(), ZSTD_compressBound(document.size())));
  const size_t size =
      ZSTD_compressCCtx(context.get(), room.data(), room.size(), document.data(), document.size(), Level);
  if (ZSTD_isError(size) || size >= document.size()) return std::nullopt;
  return std::string(room.data(), size);
}

std::string UnpackDocument(std::string_view frame) {
  std::string document(ContentSize(frame), '\0');
  thread_local const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!context) throw StorageError("zstd: out of memory for a decompression context");
  const size_t size = ZSTD_decompressDCtx(context.get(), document.data(), document.size(), frame.data(), frame.size());
  if (ZSTD_isError(size) || size != document.size()) {
    throw StorageError(std::string("a stored record is damaged: ") +
                       (ZSTD_isError(size) ? ZSTD_getErrorName(size) : "its size is wrong"));
  }
  return document;
}

uint64_t DocumentHash(std::string_view document) { return XXH3_64bits(document.data(), document.size()); }

StoredDocument StoredDocument::Of(std::string document) {
  StoredDocument stored;
  stored.Hash = DocumentHash(document);
  if (auto packed = PackDocument(document)) {
    stored.Bytes = std::move(*packed);
    stored.Packed = true;
  } else {
    stored.Bytes = document;
  }
  stored.Text = std::move(document);
  return stored;
}

}  // namespace server
