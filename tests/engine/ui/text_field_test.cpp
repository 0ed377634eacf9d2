// The text field: typing as a player would (caret, selection, copy, cut and paste, limits), the caret a tap
// puts under the finger and the selection a drag makes, what it shows, and the focus that a tap gives and a
// tap elsewhere takes away.
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/draw_list.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input_host.h"
#include "engine/ui/text_measure.h"
#include "tests/engine/ui/interface_fixture.h"

namespace engine {
namespace {

class RecordingHost : public TextInputHost {
 public:
  void Start(const ScreenRect& fieldRect) override { Started.push_back(fieldRect); }
  void Stop() override { ++Stops; }
  std::string ClipboardText() override { return Clipboard; }
  void SetClipboardText(std::string_view text) override { Clipboard = text; }

  std::vector<ScreenRect> Started;
  int Stops = 0;
  std::string Clipboard;
};

// Every character CharacterWidth wide, as a monospaced font would draw it.
class MonospacedMeasure : public TextMeasure {
 public:
  static constexpr float CharacterWidth = 20;
  std::vector<float> CharacterEdges(const TextRun& style, const ScreenRect& box, TextAlignment alignment) override {
    std::vector<float> widths;
    for (char c : style.Text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) widths.push_back(CharacterWidth);
    return Aligned(widths, box, alignment);
  }
};

class TextFieldTest : public ::testing::Test, protected testing::InterfaceFixture {
 protected:
  void SetUp() override {
    TextInputHost::Install(&Host);
    TextMeasure::Install(&Measure);
    GameObject& object = Element("Field", 100, 200, 400, 80);
    Shown = &Element("Text", 100, 200, 400, 80, &object).AddComponent<Text>();
    Field = &object.AddComponent<TextField>();
    Field->TextObject = Shown->Owner().Self();
    Frames(1);
  }
  void TearDown() override {
    TextInputHost::Install(nullptr);
    TextMeasure::Install(nullptr);
  }
  // The screen rect of a mark the field draws ("Selection" or "Caret"), none while it is hidden.
  std::optional<ScreenRect> Mark(const std::string& name) {
    GameObject* mark = Field->Owner().Find("EditMarks/" + name);
    if (!mark || !mark->ActiveInHierarchy()) return std::nullopt;
    return RectGeometry::Bounds(*mark);
  }

  RecordingHost Host;
  MonospacedMeasure Measure;
  Text* Shown = nullptr;
  TextField* Field = nullptr;
};

TEST_F(TextFieldTest, ATapFocusesAndATapElsewhereEndsTheEditing) {
  int ended = 0;
  Field->EndEditBindings.push_back({"count", [&] { ++ended; }});
  Tap({300, 240});
  ASSERT_TRUE(Field->IsFocused());
  ASSERT_EQ(Host.Started.size(), 1u);
  EXPECT_EQ(Host.Started[0], (ScreenRect{100, 200, 400, 80})) << "the keyboard is told where the field is";
  Tap({300, 600});
  EXPECT_FALSE(Field->IsFocused());
  EXPECT_EQ(Host.Stops, 1);
  EXPECT_EQ(ended, 1);
  Field->Insert("x");
  EXPECT_EQ(Field->Value(), "") << "typing needs the focus";
}

TEST_F(TextFieldTest, TypingEditsAtTheCaretWholeCharactersAtATime) {
  Field->Focus();
  struct Step {
    std::function<void()> Do;
    const char* Value;
    size_t Caret;
  } steps[] = {
      {[&] { Field->Insert("Zoé"); }, "Zoé", 4},
      {[&] { Field->Backspace(); }, "Zo", 2},  // é is two bytes, one character
      {[&] { Field->Insert("e\n\t\x01!"); }, "Zoe!", 4},
      {[&] { Field->MoveCaret(-1, false); Field->MoveCaret(-1, true); }, "Zoe!", 2},
      {[&] { Field->Insert("é"); }, "Zoé!", 4},  // the selection "e" is replaced
      {[&] { Field->MoveToEnd(true, false); Field->DeleteForward(); }, "oé!", 0},
      {[&] { Field->SelectAll(); Field->Insert("\xff"); }, "oé!", 4},  // nothing typeable: the selection stays
      {[&] { Host.Clipboard = "pasted"; Field->Paste(); }, "pasted", 6},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    steps[i].Do();
    EXPECT_EQ(Field->Value(), steps[i].Value);
    EXPECT_EQ(Field->Caret(), steps[i].Caret);
  }
}

TEST_F(TextFieldTest, TheLimitCountsCharacters) {
  Field->CharacterLimit = 3;
  Field->Focus();
  Field->Insert("éèêë");
  EXPECT_EQ(Field->Value(), "éèê");
  Field->MoveCaret(-1, true);
  Field->Insert("ab");
  EXPECT_EQ(Field->Value(), "éèa") << "a selection makes room";
}

TEST_F(TextFieldTest, ShowsTheContentAsTypedOrAsBulletsWithTheSelectionBehindAndTheCaretBetween) {
  Field->Focus();
  Field->Insert("<b>x</b>");
  EXPECT_EQ(Shown->PlainText(), "<b>x</b>") << "typed tags are text, never rich text";
  Field->MoveCaret(-1, false);
  Field->MoveCaret(-1, true);
  Frames(1);
  // The text starts at x 100 and every character is 20 wide: the selected "b" covers 220 to 240.
  const std::optional<ScreenRect> selection = Mark("Selection");
  ASSERT_TRUE(selection);
  EXPECT_FLOAT_EQ(selection->X, 220);
  EXPECT_FLOAT_EQ(selection->Width, 20);
  const std::optional<ScreenRect> caret = Mark("Caret");
  ASSERT_TRUE(caret);
  EXPECT_FLOAT_EQ(caret->Center().X, 220);
  GameObject* marks = Field->Owner().Find("EditMarks");
  EXPECT_LT(marks->SiblingIndex(), Shown->Owner().SiblingIndex()) << "drawn before the text, so behind it";

  Field->Password = true;
  Field->MoveCaret(-1, false);
  EXPECT_EQ(Shown->PlainText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  Field->EndEdit();
  Frames(1);
  EXPECT_EQ(Shown->PlainText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  EXPECT_FALSE(Mark("Selection"));
  EXPECT_FALSE(Mark("Caret")) << "no caret once the editing has ended";
}

TEST_F(TextFieldTest, ATapPutsTheCaretBetweenTheNearestCharactersAndADragSelects) {
  Field->SetValue("Zoé et");  // drawn from x 100, 20 a character: boundaries at 100, 120, ... 220
  struct TapCase {
    float X;
    size_t Caret;  // a byte offset: é is two bytes
  } taps[] = {{147, 2}, {151, 4}, {172, 5}, {104, 0}, {480, 7}};
  for (const TapCase& tap : taps) {
    Tap({tap.X, 240});
    ASSERT_TRUE(Field->IsFocused());
    EXPECT_EQ(Field->Caret(), tap.Caret) << "tap at " << tap.X;
    EXPECT_FALSE(Field->HasSelection());
  }
  Drag({125, 240}, {182, 240});
  EXPECT_EQ(Field->Anchor(), 1u) << "where the finger went down";
  EXPECT_EQ(Field->Caret(), 5u) << "where it lifted";
  Field->Insert("!");
  EXPECT_EQ(Field->Value(), "Z!et");
  Drag({185, 240}, {95, 240});
  EXPECT_EQ(Field->Anchor(), 4u);
  EXPECT_EQ(Field->Caret(), 0u) << "a drag leftwards selects back to the start";
}

TEST_F(TextFieldTest, CopyCutAndPasteGoThroughTheClipboardAndAPasswordIsNeverCopied) {
  Field->Focus();
  Field->Insert("Zoé Durand");
  Field->MoveToEnd(true, false);
  for (int i = 0; i < 3; ++i) Field->MoveCaret(1, true);
  Field->Copy();
  EXPECT_EQ(Host.Clipboard, "Zoé");
  EXPECT_EQ(Field->Value(), "Zoé Durand");
  Field->MoveToEnd(false, true);
  Field->Cut();
  EXPECT_EQ(Host.Clipboard, "Zoé Durand") << "the whole selection, from the caret to the end";
  EXPECT_EQ(Field->Value(), "");
  Field->Paste();
  Field->Paste();
  EXPECT_EQ(Field->Value(), "Zoé DurandZoé Durand");
  Field->Copy();  // no selection: the clipboard keeps what it had
  EXPECT_EQ(Host.Clipboard, "Zoé Durand");

  Field->Password = true;
  Field->SelectAll();
  Field->Copy();
  Field->Cut();
  EXPECT_EQ(Host.Clipboard, "Zoé Durand") << "a passphrase never reaches the clipboard";
  EXPECT_EQ(Field->Value(), "Zoé DurandZoé Durand") << "nor is it cut away";
}

// The field holds 20 characters (400 wide, 20 a character): a longer text slides left as the caret goes past
// the right edge, and back as it goes past the left one; the field clips it, and a tap lands on the character
// drawn under the finger.
TEST_F(TextFieldTest, ALongTextSlidesToKeepTheCaretInViewAndTheFieldClipsIt) {
  Field->Focus();
  Field->Insert(std::string(30, 'x'));
  Frames(1);
  const auto caretX = [&] { return Mark("Caret")->Center().X; };
  EXPECT_FLOAT_EQ(caretX(), 500) << "at the right edge, the text's start 200 to the left of the field's";
  EXPECT_FLOAT_EQ(RectGeometry::Bounds(Shown->Owner()).X, -100);
  bool clipped = false;
  for (const DrawItem& item : DrawList::Collect(Game.Game()).Items) {
    if (item.Element == Shown) clipped = item.Clip == ScreenRect{100, 200, 400, 80};
  }
  EXPECT_TRUE(clipped) << "drawn only within the field";

  Tap({300, 240});
  EXPECT_EQ(Field->Caret(), 20u) << "the character drawn there";
  for (int i = 0; i < 15; ++i) Field->MoveCaret(-1, false);
  Frames(1);
  EXPECT_FLOAT_EQ(caretX(), 100) << "caret 5, at the left edge: the text slid back by 100";
  Field->MoveToEnd(false, false);
  Field->Backspace();
  Frames(1);
  EXPECT_FLOAT_EQ(caretX(), 500) << "the end stays at the right edge, no space after it";
  Field->EndEdit();
  EXPECT_FLOAT_EQ(RectGeometry::Bounds(Shown->Owner()).X, 100) << "shown from its start once the editing ends";
}

}  // namespace
}  // namespace engine
