// A text on the interface: its content (rich text unless SupportRichText is off), base size, weight and colour,
// alignment in its element, and whether long lines wrap. Runs() gives the styled pieces to draw.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_alignment.h"
#include "engine/ui/text_run.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() { RaycastTarget = false; }  // texts lie on buttons and panels; they do not catch touches themselves

  int FontSize = 28;
  bool Bold = false;
  bool SupportRichText = true;
  bool Wrap = true;
  TextAlignment Alignment;
  // Texts of one group stand side by side (a bar's labels, a card's buttons): they grow with the player's text
  // size to one size, the largest all of them fit at. Empty: the text grows on its own.
  std::string SizeGroup;

  const std::string& Content() const { return Source; }
  void SetText(std::string text) { Source = std::move(text); }
  // The content in styled pieces, in the base style of this text changed by its tags.
  const std::vector<TextRun>& Runs() const;
  // The content as the player reads it, without tags.
  std::string PlainText() const;

 private:
  std::string Source;
  mutable std::vector<TextRun> Parsed;
  mutable std::string ParsedSource;  // the content and style Parsed was made from
  mutable TextRun ParsedBase;
  mutable bool ParsedRich = true;
  mutable bool HasParsed = false;
};

}  // namespace engine
