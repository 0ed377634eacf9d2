#include "server/http/api_answers.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <exception>

#include "server/storage/storage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace server {

namespace {

// Inside a JSON string '"' and '\\' take a backslash and the control bytes become \u00XX; every other byte,
// UTF-8 included, stays. A save document has a quote every few bytes and the record GET escapes all of it,
// so where the CPU has SSE2 the text goes sixteen bytes a step: a mask marks the bytes to escape, and each
// run of plain bytes before one is moved by a sixteen-byte store, of which only the run's length counts.
bool NeedsEscape(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

// Writes the escape of c at `write` and returns the end.
char* WriteEscape(char* write, unsigned char c) {
  static constexpr char Hex[] = "0123456789abcdef";
  *write++ = '\\';
  if (c >= 0x20) {
    *write++ = static_cast<char>(c);
    return write;
  }
  *write++ = 'u';
  *write++ = '0';
  *write++ = '0';
  *write++ = Hex[c >> 4];
  *write++ = Hex[c & 15];
  return write;
}

void AppendJsonString(std::string& out, std::string_view text) {
  constexpr size_t BlockRoom = 16 * 6 + 16;  // a block of sixteen \u00XX, and a whole store past it
  size_t written = out.size();
  out.resize(written + text.size() + text.size() / 4 + BlockRoom);
  const auto room = [&](size_t needed) {  // grows the output for a text full of escapes
    if (out.size() - written < needed) out.resize(std::max(out.size() * 2, written + needed));
    return out.data() + written;
  };
  out[written++] = '"';
  size_t at = 0;
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i control = _mm_set1_epi8(0x1F);
  const auto load = [&](size_t from) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from)); };
  // Sixteen bytes past the block are read while it is written, so the last 32 go byte by byte.
  while (at + 32 <= text.size()) {
    char* write = room(BlockRoom);
    const __m128i bytes = load(at);
    const __m128i special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                         _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));  // unsigned <= 0x1F
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
    size_t from = 0;
    while (mask != 0) {
      const auto next = static_cast<size_t>(std::countr_zero(mask));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(write), load(at + from));
      write = WriteEscape(write + (next - from), static_cast<unsigned char>(text[at + next]));
      from = next + 1;
      mask &= mask - 1;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(write), load(at + from));
    written = static_cast<size_t>(write + (16 - from) - out.data());
    at += 16;
  }
#endif
  for (; at < text.size(); ++at) {
    char* write = room(BlockRoom);
    const auto c = static_cast<unsigned char>(text[at]);
    written = static_cast<size_t>((NeedsEscape(c) ? WriteEscape(write, c) : (*write = static_cast<char>(c), write + 1)) - out.data());
  }
  room(1)[0] = '"';
  out.resize(written + 1);
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

std::string DatasText(std::string_view text) {
  std::string out = "{\"Datas\":";
  AppendJsonString(out, text);
  out.push_back('}');
  return out;
}

std::string DatasNumber(int64_t number) { return "{\"Datas\":" + std::to_string(number) + "}"; }

std::string DatasNull() { return "{\"Datas\":null}"; }

std::string SizeText(size_t bytes) {
  constexpr size_t KiB = 1024;
  if (bytes != 0 && bytes % (KiB * KiB) == 0) return std::to_string(bytes / (KiB * KiB)) + " MiB";
  if (bytes != 0 && bytes % KiB == 0) return std::to_string(bytes / KiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::string ErrorBody(std::string_view message) {
  std::string out = "{\"Error\":";
  AppendJsonString(out, message);
  out.push_back('}');
  return out;
}

HttpResponse FailureAnswer() {
  HttpResponse response;
  try {
    throw;
  } catch (const StorageError& error) {
    std::fprintf(stderr, "tierlands-server: storage error: %s\n", error.what());
    response.Status = 503;
    response.Body = ErrorBody("storage unavailable, try again later");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tierlands-server: internal error: %s\n", error.what());
    response.Status = 500;
    response.Body = ErrorBody("internal error");
  }
  return response;
}

}  // namespace server
