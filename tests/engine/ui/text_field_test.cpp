// The text field: typing as a player would (caret, selection, paste, limits), what it shows, and the focus
// that a tap gives and a tap elsewhere takes away.
#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "engine/ui/text_input_host.h"
#include "tests/engine/ui/interface_fixture.h"

namespace engine {
namespace {

class RecordingHost : public TextInputHost {
 public:
  void Start(const ScreenRect& fieldRect) override { Started.push_back(fieldRect); }
  void Stop() override { ++Stops; }
  std::string ClipboardText() override { return Clipboard; }

  std::vector<ScreenRect> Started;
  int Stops = 0;
  std::string Clipboard;
};

class TextFieldTest : public ::testing::Test, protected testing::InterfaceFixture {
 protected:
  void SetUp() override {
    TextInputHost::Install(&Host);
    GameObject& object = Element("Field", 100, 200, 400, 80);
    Shown = &Element("Text", 100, 200, 400, 80, &object).AddComponent<Text>();
    Field = &object.AddComponent<TextField>();
    Field->TextObject = Shown->Owner().Self();
    Frames(1);
  }
  void TearDown() override { TextInputHost::Install(nullptr); }

  RecordingHost Host;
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

TEST_F(TextFieldTest, ShowsTheContentAsTypedOrAsBulletsWithTheCaret) {
  Field->Focus();
  Field->Insert("<b>x</b>");
  EXPECT_EQ(Shown->PlainText(), "<b>x</b>|") << "typed tags are text, never rich text";
  Field->Password = true;
  Field->MoveCaret(-1, false);
  EXPECT_EQ(Shown->PlainText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022|\u2022");
  Field->EndEdit();
  EXPECT_EQ(Shown->PlainText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
}

}  // namespace
}  // namespace engine
