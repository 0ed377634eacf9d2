/*
 * Splits tagged text into runs of one style each. Parse scans from left to right, asks ReadTag
 * about the stretch between a '<' and the next '>', and hands the text before it to Append in the
 * style in force there. An opening tag pushes the style it replaces on a stack, and a matching
 * closing tag pops it. Plain joins the runs of the same parse, so both agree on what counts as a
 * tag.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {
enum class TagKind { Color, Bold, Italic, Size, LessThan };

struct Tag {
  TagKind Kind;
  bool Closing = false;
  std::optional<Color> Colour;
  int Size = 0;
};

// Takes what stands between the brackets and gives nothing when that is no tag. Names are matched
// exactly, so a capital letter or a stray space makes it plain text.
std::optional<Tag> ReadTag(std::string_view inside) {
  bool closing = !inside.empty() && inside.front() == '/';
  if (closing) inside.remove_prefix(1);
  size_t equals = inside.find('=');
  std::string_view name = inside.substr(0, equals);
  std::string_view value = equals == std::string_view::npos ? std::string_view() : inside.substr(equals + 1);
  bool hasValue = equals != std::string_view::npos;
  if (closing && hasValue) return std::nullopt;
  if (name == "lt" && !hasValue && !closing) return Tag{TagKind::LessThan};
  if (name == "b" && !hasValue) return Tag{TagKind::Bold, closing};
  if (name == "i" && !hasValue) return Tag{TagKind::Italic, closing};
  if (name == "color") {
    if (closing) return Tag{TagKind::Color, true};
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    std::optional<Color> colour = Color::Parse(value);
    if (!colour) return std::nullopt;
    return Tag{TagKind::Color, false, colour};
  }
  if (name == "size") {
    if (closing) return Tag{TagKind::Size, true};
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a positive number: "12px", "0" and a number too large for an int are
    // refused.
    if (error != std::errc() || end != value.data() + value.size() || size <= 0) return std::nullopt;
    return Tag{TagKind::Size, false, std::nullopt, size};
  }
  return std::nullopt;
}

void Append(std::vector<TextRun>& runs, std::string_view text, const TextRun& style) {
  if (text.empty()) return;
  if (!runs.empty()) {
    TextRun& last = runs.back();
    // Equal neighbours are joined, so a refused '<' does not split the text around it into
    // separate runs.
    if (last.Colour == style.Colour && last.Bold == style.Bold && last.Italic == style.Italic &&
        last.Size == style.Size)
      return void(last.Text.append(text));
  }
  TextRun run = style;
  run.Text = text;
  runs.push_back(std::move(run));
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base) {
  std::vector<TextRun> runs;
  // Each open tag remembers the style it replaced, so closing restores exactly that.
  std::vector<std::pair<TagKind, TextRun>> open;
  TextRun style = base;
  style.Text.clear();
  size_t position = 0;
  while (position < text.size()) {
    size_t start = text.find('<', position);
    if (start == std::string_view::npos) break;
    size_t end = text.find('>', start + 1);
    // With no '>' left, no later '<' can be a tag either, so the rest is added as text after the
    // loop.
    if (end == std::string_view::npos) break;
    // In 1 < 2 followed by a bold tag, the first '<' is paired with that tag's '>' and refused;
    // the search resumes just after it and still finds the bold tag.
    std::optional<Tag> tag = ReadTag(text.substr(start + 1, end - start - 1));
    bool applied = false;
    if (tag && tag->Kind == TagKind::LessThan) {
      Append(runs, text.substr(position, start - position), style);
      Append(runs, "<", style);
      applied = true;
    } else if (tag && !tag->Closing) {
      Append(runs, text.substr(position, start - position), style);
      open.emplace_back(tag->Kind, style);
      // ReadTag returns an opening colour tag only with a colour in it, so the optional holds a
      // value here.
      if (tag->Kind == TagKind::Color) style.Colour = *tag->Colour;
      if (tag->Kind == TagKind::Bold) style.Bold = true;
      if (tag->Kind == TagKind::Italic) style.Italic = true;
      if (tag->Kind == TagKind::Size) style.Size = tag->Size;
      applied = true;
    } else if (tag && !open.empty() && open.back().first == tag->Kind) {
      // Tags close from the inside out: a closing bold tag does not get here while an italic one
      // is the innermost open, and stays as text.
      Append(runs, text.substr(position, start - position), style);
      style = open.back().second;
      open.pop_back();
      applied = true;
    }
    if (applied) {
      position = end + 1;
    } else {
      // Not a tag we take: keep the '<' as text and look for the next one after it.
      Append(runs, text.substr(position, start + 1 - position), style);
      position = start + 1;
    }
  }
  Append(runs, text.substr(std::min(position, text.size())), style);
  return runs;
}

std::string RichText::Plain(std::string_view text) {
  std::string plain;
  for (const TextRun& run : Parse(text, TextRun{})) plain += run.Text;
  return plain;
}

std::string RichText::Escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // '>' needs no replacement, since a tag can start only at a '<'.
    if (c == '<') {
      escaped += "<lt>";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace engine
