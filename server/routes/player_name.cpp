/*
 * Works on code points, not bytes: both public functions walk the text with DecodeAt, which moves
 * the position on only when it succeeds. Validation stops at the first bad sequence or character,
 * while folding copies what it cannot decode and goes on, so it also takes names that validation
 * refuses. Letter tests and lower-casing share one locale.
 */
#include "server/routes/player_name.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace server {

namespace {

constexpr size_t MinLength = 3;
constexpr size_t MaxLength = 16;

// The character classes of every script come from the C library's Unicode tables, through a locale of
// our own so the process-wide locale is never touched.
locale_t UnicodeLocale() {
  // Created at first use, once even when several threads arrive together, and kept for the life of
  // the process.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Decodes one UTF-8 sequence at text[at]; none for a malformed, overlong or surrogate sequence.
std::optional<char32_t> DecodeAt(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t extra = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + extra >= text.size()) return std::nullopt;  // the sequence runs past the end
  for (size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: for "é" (C3 A9) the lead gives 3, and 3 * 64 + 0x29 is
    // 0xE9.
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by the number of extra bytes. C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach, so it is refused and a character has just one accepted spelling.
  static constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  at += extra + 1;
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool IsNameCharacter(char32_t code) {
  if (code == ' ' || code == '-' || code == '_' || (code >= '0' && code <= '9')) return true;
  return iswalpha_l(static_cast<wint_t>(code), UnicodeLocale()) != 0;
}

}  // namespace

bool IsWellFormedName(std::string_view name) {
  size_t length = 0;
  for (size_t at = 0; at < name.size();) {
    const auto code = DecodeAt(name, at);
    // Counts characters: "Éloi" is 4 although it takes 5 bytes. The seventeenth ends the walk
    // early.
    if (!code || !IsNameCharacter(*code) || ++length > MaxLength) return false;
  }
  return length >= MinLength;
}

std::string FoldName(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (size_t at = 0; at < name.size();) {
    const size_t start = at;
    if (const auto code = DecodeAt(name, at)) {
      // The lower-case form may take a different number of bytes, so it is encoded anew and not
      // edited in place.
      AppendUtf8(folded, static_cast<char32_t>(towlower_l(static_cast<wint_t>(*code), UnicodeLocale())));
    } else {
      folded.push_back(name[start]);
      // Decoding is tried again at the very next byte, so a broken sequence cannot swallow valid
      // text after it.
      at = start + 1;
    }
  }
  return folded;
}

}  // namespace server
