#include "server/http/transfer_coding.h"

#include <vector>

namespace server {

namespace {

std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool IsChunked(std::string_view coding) {
  constexpr std::string_view Chunked = "chunked";
  if (coding.size() != Chunked.size()) return false;
  for (size_t i = 0; i < coding.size(); ++i) {
    if ((coding[i] | 0x20) != Chunked[i]) return false;
  }
  return true;
}

}  // namespace

TransferFraming ReadTransferFraming(std::string_view transferEncoding) {
  // Empty list members ("chunked, , ") carry nothing and are skipped, as the list syntax allows.
  std::vector<std::string_view> codings;
  while (!transferEncoding.empty()) {
    const size_t comma = transferEncoding.find(',');
    // A coding's parameters (";q=1") are not part of its name.
    std::string_view member = transferEncoding.substr(0, comma);
    member = Trim(member.substr(0, member.find(';')));
    if (!member.empty()) codings.push_back(member);
    if (comma == std::string_view::npos) break;
    transferEncoding.remove_prefix(comma + 1);
  }
  if (codings.empty() || !IsChunked(codings.back())) return TransferFraming::NotChunked;
  // Chunked twice is no framing a sender may use.
  for (size_t i = 0; i + 1 < codings.size(); ++i) {
    if (IsChunked(codings[i])) return TransferFraming::NotChunked;
  }
  return codings.size() == 1 ? TransferFraming::Chunked : TransferFraming::OtherCodings;
}

}  // namespace server
