// The sample screens under scenes/ drawn the way the game draws them: the world map under its interface, the
// chest over a veil with its scrolling grid, the player panel and the options with every widget. With
// TIERLANDS_SCREENSHOT_DIR set, each test also saves its picture there (docs/screenshots/sample-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/runner/app.h"
#include "engine/sdl/glyph_cache.h"
#include "engine/sdl/offscreen_renderer.h"
#include "engine/sdl/scene_renderer.h"
#include "engine/sdl/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_geometry.h"
#include "engine/ui/scroll_list.h"
#include "tests/engine/sdl/rgba_printer.h"
#include "tests/engine/sdl/sample_resources.h"
#include "tests/engine/sdl/sample_world_map.h"

namespace engine::sdl::testing {
namespace {

constexpr double FrameSeconds = 1.0 / 60;

// A test loads a scene, may change its components, calls Render and then reads pixels from the
// picture or commands from Frame. The renderer is shared by the suite; resources, app and frame
// are new for each test.
class SampleScenesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Renderer = std::make_unique<OffscreenRenderer>(); }
  static void TearDownTestSuite() { Renderer.reset(); }

  // Two frames are stepped before anything is drawn or measured, so tests see a scene that has
  // run. A failed assertion here leaves only this helper, not the test that called it.
  void Load(const std::string& scene) {
    base::Result<> loaded = Game.Game().LoadScene(scene);
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    Game.Step(FrameSeconds);
    Game.Step(FrameSeconds);
  }

  // The returned target is the shared one: the next Render draws over it, so colours needed later
  // must be copied first. Frame is kept so that tests can look through the commands behind the
  // picture.
  const OffscreenTarget& Render(const WorldLayers& layers = {}) {
    Frame = Scenes.Frame(Game.Game(), layers);
    Renderer->Draw(Frame);
    return Renderer->Target();
  }

  // Saves whatever was rendered last, so it belongs right after the Render whose picture is
  // wanted.
  void SaveIfAsked(const std::string& name) {
    if (const char* folder = std::getenv("TIERLANDS_SCREENSHOT_DIR")) {
      Renderer->SavePng(std::filesystem::path(folder) / ("sample-" + name + ".png"));
    }
  }

  // A reference cannot stand for a missing component, so this throws and ends the test. The
  // expectation before it tells a missing object from an object lacking the component.
  template <typename T>
  T& Component(const std::string& path) {
    GameObject* object = Game.Game().Find(path, true);
    EXPECT_NE(object, nullptr) << path;
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) throw std::runtime_error("no such component at " + path);
    return *component;
  }

  // The path must name an existing object, as the result of Find is used directly.
  ScreenRect Bounds(const std::string& path) { return RectGeometry::Bounds(*Game.Game().Find(path, true)); }

  // The average colour over a rect of the picture.
  static Rgba Average(const OffscreenTarget& picture, const ScreenRect& rect) {
    // The rect is cut to whole pixels and must cover at least one of them, since the sums are
    // divided by the count. Alpha is not averaged but set to 255.
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = int(rect.Y); y < int(rect.Y + rect.Height); ++y) {
      for (int x = int(rect.X); x < int(rect.X + rect.Width); ++x, ++n) {
        Rgba c = picture.PixelAt(x, y);
        r += c.R, g += c.G, b += c.B;
      }
    }
    return {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
  }

  static inline std::unique_ptr<OffscreenRenderer> Renderer;
  // Members are destroyed in reverse order, so the app is also gone before the folder is removed
  // and the old root put back.
  SampleResources Samples;  // before Game: the world reads the resources
  App Game;
  SceneRenderer Scenes;
  RenderList Frame;
};

// The world is judged by loose colour differences, the words by their exact red and green, looked
// for only where their glyphs were placed.
TEST_F(SampleScenesTest, WorldMapLiesUnderTheInterfaceAndGoodAndBadWordsKeepTheirColours) {
  Load("SampleWorld");
  SampleWorldMap map;
  const OffscreenTarget& picture = Render(map.Layers());
  SaveIfAsked("world");

  // The camera centres the token's cell; the lake starts one cell to its right.
  Rgba water = picture.PixelAt(360 + 64 + 32, 640 + 20);
  EXPECT_GT(water.B, water.R + 40) << "water right of the token: " << water;
  // Three cells of 64 px left of the centre and three below it: pixel 168, 832.
  Rgba grass = picture.PixelAt(360 - 3 * 64, 640 + 3 * 64);
  EXPECT_GT(grass.G, grass.B + 30) << "grass: " << grass;

  // The floating text: "+1" in green, "-1" in red, each where its glyphs stand.
  const TextCommand* floating = nullptr;
  for (const DrawCommand& command : Frame.Commands) {
    // The colour changes split the floating text into several runs; more than two of them tells it
    // from the scene's other texts. Should several match, the last one is taken.
    if (const auto* text = std::get_if<TextCommand>(&command); text && text->Runs.size() > 2) floating = text;
  }
  ASSERT_NE(floating, nullptr);
  GlyphCache glyphs(picture.Renderer(), GlyphCache::FontFiles::Default());
  // Arranging the command's own runs, box and alignment again yields the place of each glyph,
  // which the picture alone does not tell.
  TextLayout layout = TextLayout::Arrange(floating->Runs, floating->Rect, floating->Alignment, floating->Wrap, glyphs);
  int checked = 0;
  for (const PlacedGlyph& glyph : layout.Glyphs) {
    // Glyphs in any other colour are skipped; only the signed numbers are under test.
    bool red = glyph.Colour == Rgba{255, 0, 0, 255}, green = glyph.Colour == Rgba{0, 255, 0, 255};
    if (!red && !green) continue;
    const Glyph& drawn = glyphs.Get(glyph.CodePoint, glyph.Face);
    int reds = 0, greens = 0;
    for (int y = int(glyph.Y); y < int(glyph.Y + drawn.Height); ++y) {
      for (int x = int(glyph.X); x < int(glyph.X + drawn.Advance); ++x) {
        Rgba c = picture.PixelAt(x, y);
        // The comparison adds 0 or 1. The strict limits leave out the blended pixels at a glyph's
        // rim.
        reds += c.R > 200 && c.G < 50 && c.B < 50;
        greens += c.G > 200 && c.R < 50 && c.B < 50;
      }
    }
    // More than 8 pixels of its own colour and not one of the other: a glyph drawn in the wrong
    // colour fails both checks.
    EXPECT_GT(red ? reds : greens, 8) << char(glyph.CodePoint) << " lacks its colour";
    EXPECT_EQ(red ? greens : reds, 0) << char(glyph.CodePoint) << " shows the other colour";
    ++checked;
  }
  // Plus, one, minus, one. Without this count the test would pass if no coloured glyph were found
  // at all.
  EXPECT_EQ(checked, 4) << "the glyphs of +1 and -1";
}

TEST_F(SampleScenesTest, ChestVeilDarkensTheScreenBehindByHalf) {
  Load("SampleChest");
  SampleWorldMap map;
  const Vector2 header{150, 60};  // on the header, beside the card: only the veil lies over it
  // The same pixel is read with the chest's canvas off and then on, so the veil is the only
  // difference. Each colour is copied before the next Render draws over the picture.
  Component<Canvas>("ChestCanvas").SetEnabled(false);
  Rgba bare = Render(map.Layers()).PixelAt(int(header.X), int(header.Y));
  Component<Canvas>("ChestCanvas").SetEnabled(true);
  Rgba veiled = Render(map.Layers()).PixelAt(int(header.X), int(header.Y));
  for (auto [under, over] : {std::pair{bare.R, veiled.R}, {bare.G, veiled.G}, {bare.B, veiled.B}}) {
    // An alpha of 128 leaves 127/255 of what lies below, so 200 becomes about 99.6; 2 either way
    // allows for rounding.
    EXPECT_NEAR(over, under * (1 - 128 / 255.0), 2) << bare << " under the veil became " << veiled;
  }
}

// Draws the screen with the list's content and again without it: just outside the view both
// pictures must be equal, pixel by pixel.
TEST_F(SampleScenesTest, ChestListHidesWhatLiesOutsideItsView) {
  Load("SampleChest");
  // The offset leaves rows cut by the view's edge, which is where a missing clip would show.
  Component<ScrollList>("ChestCanvas/ChestPanel/ChestScroll").SetOffset({0, 61});  // half a row scrolled up
  Game.Step(FrameSeconds);
  ScreenRect view = Bounds("ChestCanvas/ChestPanel/ChestScroll");
  SampleWorldMap map;
  const OffscreenTarget& scrolled = Render(map.Layers());
  SaveIfAsked("chest");
  // Copied out because the second Render draws into the same target, after which the first picture
  // is gone.
  std::vector<Rgba> shown;
  for (int x = int(view.X); x < int(view.X + view.Width); ++x) {
    // Four lines across the view's whole width: 12 and 1 px above it, 1 and 12 px below it. The
    // near ones catch a clip that is slightly off, the far ones a row drawn in full.
    for (int y : {int(view.Y) - 12, int(view.Y) - 1, int(view.Y + view.Height) + 1, int(view.Y + view.Height) + 12})
      shown.push_back(scrolled.PixelAt(x, y));
  }
  Rgba insideWithSlots = Average(scrolled, {view.X, view.Y, view.Width, 30});

  // Only the content is switched off; the panel around it stays, so any difference outside the
  // view would come from the list's rows.
  Game.Game().Find("ChestCanvas/ChestPanel/ChestScroll/ChestContent", true)->SetActive(false);
  const OffscreenTarget& empty = Render(map.Layers());
  size_t i = 0;
  // Must visit the points in the same order as the first loop, since i simply walks through the
  // stored colours.
  for (int x = int(view.X); x < int(view.X + view.Width); ++x) {
    for (int y : {int(view.Y) - 12, int(view.Y) - 1, int(view.Y + view.Height) + 1, int(view.Y + view.Height) + 12}) {
      ASSERT_EQ(shown[i++], empty.PixelAt(x, y)) << "the list drew outside its view at " << x << "," << y;
    }
  }
  // The counterpart of the checks above: a list that drew nothing at all would pass them, but not
  // this one.
  EXPECT_FALSE(Average(empty, {view.X, view.Y, view.Width, 30}) == insideWithSlots) << "the cut row shows inside";
}

TEST_F(SampleScenesTest, PlayerPanelFillsEachBarToItsValue) {
  Load("SamplePlayer");
  const OffscreenTarget& picture = Render();
  SaveIfAsked("player");
  // Wood at 62 %: its fill (the tier 3 bar, blue) covers the left of the bar and stops short of its right,
  // on either side of the percentage written in the middle.
  ScreenRect bar = Bounds("PlayerCanvas/PlayerPanel/WoodRow/Bar");
  // Samples the bar at half its height. 0.3 and 0.8 lie on either side of the 62 % mark and keep
  // away from the text around 0.5.
  auto at = [&](float share) { return picture.PixelAt(int(bar.X + bar.Width * share), int(bar.Y + bar.Height / 2)); };
  Rgba filled = at(0.3f), unfilled = at(0.8f);
  EXPECT_GT(filled.B, filled.R + 40) << filled;
  EXPECT_LT(unfilled.B, unfilled.R + 40) << unfilled;
}

// Tells two cases apart by counting commands: a picture that was asked for but is missing adds
// nothing, while an image without any picture becomes one plain rectangle.
TEST_F(SampleScenesTest, APictureNotAmongTheResourcesIsDrawnAsNothingNotAsAWhiteSquare) {
  Load("SamplePlayer");
  Image& header = Component<Image>("PlayerCanvas/Header");
  // The plain rectangles of the frame, and the header's picture.
  const auto drawn = [&] {
    // Each call renders anew, so the counts follow the latest change to the header.
    Render();
    size_t fills = 0, headers = 0;
    for (const DrawCommand& command : Frame.Commands) {
      fills += std::holds_alternative<FillCommand>(command);
      const auto* sprite = std::get_if<SpriteCommand>(&command);
      headers += sprite && sprite->Path == "Sprites/UI/Header";
    }
    return std::pair{fills, headers};
  };
  // The counts before any change are the measure for the two checks below, so the scene may gain
  // other rectangles without breaking them.
  const auto [fills, headers] = drawn();
  ASSERT_EQ(headers, 1u);
  header.SetSprite(Resources::LoadSprite("Sprites/UI/NoSuchPicture"));
  EXPECT_EQ(drawn(), std::pair(fills, size_t{0})) << "a missing picture draws nothing";
  header.SetSpritePath("");
  EXPECT_EQ(drawn(), std::pair(fills + 1, size_t{0})) << "no picture at all is a plain rectangle";
}

TEST_F(SampleScenesTest, WidgetsShowTheirStatesAndTheOpenListLiesOverAll) {
  Load("SampleOptions");
  const std::string panel = "OptionCanvas/OptionPanel/";
  // No release follows, so the button is still held down when the picture is taken.
  Component<Button>(panel + "PressedButton").OnPointerDown({});
  Dropdown& language = Component<Dropdown>(panel + "LanguageDropdown");
  // Opened before Render, so that the list is part of the picture all later checks read.
  language.Show();
  const OffscreenTarget& picture = Render();
  SaveIfAsked("options");

  auto face = [&](const std::string& name) {
    ScreenRect r = Bounds(panel + name);
    return Average(picture, {r.X + 8, r.Y + 8, 24, r.Height - 16});  // the left end, clear of the label
  };
  Rgba normal = face("SaveButton"), pressed = face("PressedButton"), disabled = face("DisabledButton");
  // The sum of the differences in red, green and blue; the pressed face must differ from the
  // normal one by more than 20 in all.
  auto distance = [](Rgba a, Rgba b) { return std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B); };
  EXPECT_GT(distance(normal, pressed), 20) << normal << " pressed " << pressed;
  // Grey means red and blue lie close together: their gap must be less than half of the normal
  // button's.
  EXPECT_LT(std::abs(disabled.R - disabled.B), std::abs(normal.R - normal.B) / 2) << "disabled is grey: " << disabled;

  ASSERT_TRUE(language.IsExpanded());
  ScreenRect chosen = language.OptionRect(1), other = language.OptionRect(0);
  // Row 1 is the chosen one. The colours are compared exactly, so the rows must be opaque:
  // anything showing through would change them.
  EXPECT_EQ(picture.PixelAt(int(chosen.X + 10), int(chosen.Y + 10)), (Rgba{0xE2, 0xC6, 0x86, 0xFF})) << "chosen row";
  EXPECT_EQ(picture.PixelAt(int(other.X + 10), int(other.Y + 10)), (Rgba{0xF1, 0xE4, 0xC3, 0xFF})) << "other row";
  // The list lies over the sound toggle below the dropdown: where both are, the list shows.
  Vector2 overlap{other.X + 10, other.Y + other.Height - 10};
  // Makes sure the toggle really lies at this point; otherwise the next check would hold without
  // any overlap.
  ASSERT_TRUE(Bounds(panel + "SoundToggle").Contains(overlap));
  EXPECT_EQ(picture.PixelAt(int(overlap.X), int(overlap.Y)), (Rgba{0xF1, 0xE4, 0xC3, 0xFF}))
      << "the toggle shows through";
}

}  // namespace
}  // namespace engine::sdl::testing
