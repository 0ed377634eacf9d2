/*
 * Checks how a Transfer-Encoding value is sorted into chunked alone, chunked after other codings,
 * and values that do not end in a single chunked.
 */
#include "server/http/transfer_coding.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(TransferCoding, OnlyAFinalChunkedFramesABody) {
  struct Case {
    const char* Value;
    TransferFraming Expected;
  };
  // Names match whole and in either case, and empty list items are skipped, so " chunked ," still
  // counts as chunked. A second chunked is refused even though the last item is right.
  const Case cases[] = {
      {"chunked", TransferFraming::Chunked},
      {"Chunked", TransferFraming::Chunked},
      {" chunked ,", TransferFraming::Chunked},
      {"gzip", TransferFraming::NotChunked},
      {"identity", TransferFraming::NotChunked},
      {"xchunked", TransferFraming::NotChunked},
      {"chunkedx", TransferFraming::NotChunked},
      {"chunked, gzip", TransferFraming::NotChunked},
      {"chunked, chunked", TransferFraming::NotChunked},
      {"", TransferFraming::NotChunked},
      {" , ", TransferFraming::NotChunked},
      {"gzip, chunked", TransferFraming::OtherCodings},
      {"gzip;q=1,chunked", TransferFraming::OtherCodings},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadTransferFraming(c.Value), c.Expected) << '"' << c.Value << '"';
}

}  // namespace
}  // namespace server
