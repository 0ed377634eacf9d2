#include "engine/sdl/painter.h"

#include "tests/engine/sdl/drawing_fixture.h"

namespace engine::sdl::testing {
namespace {

using PainterTest = DrawingTest;

constexpr Rgba OpaqueBlack{0, 0, 0, 255};
constexpr Rgba OpaqueRed{255, 0, 0, 255};
constexpr Rgba OpaqueBlue{0, 0, 255, 255};

TEST_F(PainterTest, PictureTintAndAlphaBlendOverWhatLiesBelow) {
  WritePng("Sprites/White", 8, 8, {255, 255, 255, 255});
  WritePng("Sprites/Blue", 8, 8, OpaqueBlue);
  struct Case {
    const char* Name;
    const char* Path;
    Rgba Tint;
    Rgba Expected;  // over a white ground
  };
  const Case cases[] = {
      {"opaque picture covers", "Sprites/Blue", OpaqueWhite, OpaqueBlue},
      {"half alpha blends half and half", "Sprites/Blue", {255, 255, 255, 128}, {127, 127, 255, 255}},
      {"colour multiplies the picture", "Sprites/White", OpaqueRed, OpaqueRed},
      {"colour and alpha together", "Sprites/White", {255, 0, 0, 64}, {255, 191, 191, 255}},
      {"zero alpha leaves the ground", "Sprites/Blue", {255, 255, 255, 0}, OpaqueWhite},
  };
  for (const Case& c : cases) {
    Paint->BeginFrame(OpaqueWhite);
    ASSERT_TRUE(Paint->DrawSprite(c.Path, {100, 100, 64, 64}, c.Tint)) << c.Name;
    EXPECT_TRUE(Near(Target->PixelAt(132, 132), c.Expected)) << c.Name << ": " << Target->PixelAt(132, 132);
    EXPECT_TRUE(Near(Target->PixelAt(99, 132), OpaqueWhite)) << c.Name << ": drawn outside its rect";
  }
}

TEST_F(PainterTest, TurnedPictureTurnsAboutItsCentre) {
  WriteSvg("Sprites/Halves", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
    <rect x="0" y="0" width="50" height="100" fill="#ff0000"/><rect x="50" y="0" width="50" height="100" fill="#0000ff"/></svg>)");
  struct Case {
    float Degrees;
    SDL_Point RedAt, BlueAt;  // 20 px in from an edge, on the middle line
  };
  const Case cases[] = {
      {0, {220, 250}, {280, 250}},    // red left, blue right
      {180, {280, 250}, {220, 250}},  // swapped
      {90, {250, 220}, {250, 280}},   // a clockwise quarter: the left half on top
  };
  for (const Case& c : cases) {
    Paint->BeginFrame(OpaqueBlack);
    ASSERT_TRUE(Paint->DrawSprite("Sprites/Halves", {200, 200, 100, 100}, OpaqueWhite, c.Degrees));
    Rgba red = Target->PixelAt(c.RedAt.x, c.RedAt.y), blue = Target->PixelAt(c.BlueAt.x, c.BlueAt.y);
    EXPECT_TRUE(Near(red, OpaqueRed, 30)) << c.Degrees << ": " << red;
    EXPECT_TRUE(Near(blue, OpaqueBlue, 30)) << c.Degrees << ": " << blue;
  }
}

TEST_F(PainterTest, MissingPictureDrawsNothingAndIsLoggedOnce) {
  Paint->BeginFrame(OpaqueBlack);
  EXPECT_FALSE(Paint->DrawSprite("Sprites/Nowhere", {0, 0, 50, 50}));
  EXPECT_FALSE(Paint->DrawSprite("Sprites/Nowhere", {0, 0, 50, 50}));
  EXPECT_TRUE(Near(Target->PixelAt(25, 25), OpaqueBlack));
  std::vector<std::string> log = ErrorLog::TakeRecent();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Sprites/Nowhere"), std::string::npos) << log[0];
}

TEST_F(PainterTest, VectorPictureIsRasterizedAtTheSizeItIsDrawn) {
  // A ring: its outline stays a few pixels thick at every size only if it is drawn at that size.
  WriteSvg("Sprites/Ring", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="100" height="100">
    <circle cx="50" cy="50" r="45" fill="#0000ff" stroke="#ff0000" stroke-width="4"/></svg>)");
  for (float side : {44.f, 400.f}) {
    Paint->BeginFrame(OpaqueBlack);
    ASSERT_TRUE(Paint->DrawSprite("Sprites/Ring", {0, 0, side, side}));
    EXPECT_TRUE(Near(Target->PixelAt(int(side / 2), int(side / 2)), OpaqueBlue, 10)) << side;
    // Left edge of the ring at 3 % of the side: red, sharp at the large size too.
    Rgba edge = Target->PixelAt(int(side * 0.05f), int(side / 2));
    EXPECT_GT(edge.R, 150) << side << ": " << edge;
  }
  EXPECT_EQ(Textures->Size(), 2u) << "one texture per drawn size";
  Paint->DrawSprite("Sprites/Ring", {0, 0, 41, 41});
  EXPECT_EQ(Textures->Size(), 2u) << "a size one pixel away reuses the texture";
}

TEST_F(PainterTest, VectorPictureOfOtherProportionsCoversItsRect) {
  WriteSvg("Sprites/Wide", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 50" width="200" height="50">
    <rect x="0" y="0" width="200" height="50" fill="#ff0000"/></svg>)");
  ASSERT_EQ(Textures->NaturalSize("Sprites/Wide").value().x, 200);
  int width = 0, height = 0;
  SDL_QueryTexture(Textures->Get("Sprites/Wide", 100, 100), nullptr, nullptr, &width, &height);
  EXPECT_GE(height, 100) << "fitting inside the rect would leave it blurred a quarter high";
  EXPECT_EQ(width, 4 * height) << "proportions kept";
}

TEST_F(PainterTest, SlicedPictureKeepsItsCornersAtAnySize) {
  WritePng("Sprites/Frame", 30, 30, OpaqueWhite, OpaqueRed, 10);
  Paint->BeginFrame(OpaqueBlack);
  ASSERT_TRUE(Paint->DrawSlicedSprite("Sprites/Frame", {100, 100, 400, 120}, 20));
  struct Probe {
    int X, Y;
    Rgba Expected;
  };
  const Probe probes[] = {
      {110, 110, OpaqueRed},   {490, 210, OpaqueRed},    // corners
      {300, 105, OpaqueRed},   {300, 215, OpaqueRed},    // top and bottom edges, stretched
      {105, 160, OpaqueRed},   {495, 160, OpaqueRed},    // left and right edges
      {125, 160, OpaqueWhite}, {300, 160, OpaqueWhite},  // inside, just past the edge and in the middle
      {95, 160, OpaqueBlack},  {300, 225, OpaqueBlack},  // outside
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(Target->PixelAt(p.X, p.Y), p.Expected, 40))
        << p.X << "," << p.Y << ": " << Target->PixelAt(p.X, p.Y);
  }
}

TEST_F(PainterTest, PictureOfOtherProportionsKeepsItsFrameWhereASimilarOneStretches) {
  WritePng("Sprites/Frame", 30, 30, OpaqueWhite, OpaqueRed, 3);
  struct Case {
    const char* Name;
    SDL_FRect Rect;
    int ProbeX, ProbeY;  // inside the left edge, half way down
    Rgba Expected;
  };
  const Case cases[] = {
      // 60 x 60: the 3 px frame is stretched to 6 px.
      {"a square rect stretches the square picture", {0, 0, 60, 60}, 3, 30, OpaqueRed},
      // 300 x 60: the corners keep the picture's own size, so the frame stays 3 px.
      {"a wide rect keeps the frame at its own size", {0, 100, 300, 60}, 5, 130, OpaqueWhite},
  };
  for (const Case& c : cases) {
    Paint->BeginFrame(OpaqueBlack);
    ASSERT_TRUE(Paint->DrawSprite("Sprites/Frame", c.Rect)) << c.Name;
    EXPECT_TRUE(Near(Target->PixelAt(c.ProbeX, c.ProbeY), c.Expected, 60))
        << c.Name << ": " << Target->PixelAt(c.ProbeX, c.ProbeY);
    EXPECT_TRUE(Near(Target->PixelAt(int(c.Rect.x + c.Rect.w / 2), int(c.Rect.y + 1)), OpaqueRed, 60))
        << c.Name << ": top edge";
  }
}

TEST_F(PainterTest, ClipRectsNestAndHideWhatLiesOutside) {
  Paint->BeginFrame(OpaqueBlack);
  Paint->PushClip({100, 100, 200, 200});
  Paint->PushClip({200, 50, 200, 200});  // meets the first in 200..300 x 100..250
  Paint->FillRect({0, 0, 720, 1280}, OpaqueRed);
  Paint->PopClip();
  Paint->FillRect({0, 400, 720, 100}, OpaqueBlue);  // inside nothing but the first clip: only 100..300 x 100..300
  Paint->PopClip();
  Paint->PushClip({500, 500, 0, 100});  // empty: shuts everything out
  Paint->FillRect({0, 0, 720, 1280}, OpaqueBlue);
  Paint->PopClip();
  struct Probe {
    int X, Y;
    Rgba Expected;
  };
  const Probe probes[] = {
      {250, 200, OpaqueRed},   {150, 200, OpaqueBlack},  // left of the second clip
      {250, 270, OpaqueBlack}, {350, 200, OpaqueBlack},  // below the second, right of the first
      {250, 450, OpaqueBlack}, {550, 550, OpaqueBlack},  // blue drawn outside its clip, and under the empty clip
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(Target->PixelAt(p.X, p.Y), p.Expected)) << p.X << "," << p.Y << ": " << Target->PixelAt(p.X, p.Y);
  }
}

TEST_F(PainterTest, SavedPictureReadsBackAsDrawn) {
  Paint->BeginFrame(OpaqueBlack);
  Paint->FillRect({10, 20, 30, 40}, OpaqueRed);
  std::filesystem::path file = Folder / "out" / "shot.png";
  Target->SavePng(file);
  SDL_Surface* read = IMG_Load(file.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  EXPECT_EQ(read->w, LogicalWidth);
  EXPECT_EQ(read->h, LogicalHeight);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  auto pixel = [&](int x, int y) {
    Rgba c;
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &c.R, &c.G, &c.B, &c.A);
    return c;
  };
  EXPECT_EQ(pixel(20, 30), OpaqueRed);
  EXPECT_EQ(pixel(5, 30), OpaqueBlack);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);
  EXPECT_THROW(Target->SavePng(Folder / "out" / "shot.png" / "inside-a-file.png"), std::runtime_error);
}

}  // namespace
}  // namespace engine::sdl::testing
