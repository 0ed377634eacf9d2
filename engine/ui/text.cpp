/*
 * Builds the styled runs when first asked and keeps them until the content, base style or rich
 * text switch differs from what they were made from, so setters need not reset anything. The
 * returned reference is to these kept runs, which a later call may replace.
 */
#include "engine/ui/text.h"

#include "engine/ui/rich_text.h"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
  TextRun base{"", Colour, Bold, false, FontSize};
  if (!HasParsed || ParsedSource != Source || !(ParsedBase == base) || ParsedRich != SupportRichText) {
    Parsed = SupportRichText ? RichText::Parse(Source, base) : std::vector<TextRun>{};
    if (!SupportRichText && !Source.empty()) {
      base.Text = Source;
      Parsed.push_back(base);
      // The base is stored for comparison with one whose text is empty, so the content is taken
      // out again.
      base.Text.clear();
    }
    ParsedSource = Source;
    ParsedBase = base;
    ParsedRich = SupportRichText;
    HasParsed = true;
  }
  return Parsed;
}

std::string Text::PlainText() const {
  std::string plain;
  for (const TextRun& run : Runs()) plain += run.Text;
  return plain;
}

}  // namespace engine
