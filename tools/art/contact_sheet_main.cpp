// Draws the art contact sheet from the game's sprites (its assets folder) into a PNG file.
//   art-contact-sheet OUT.png
#include <exception>
#include <iostream>

#include "engine/platform/resources.h"
#include "engine/sdl/sdl_session.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/sprite_section.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: art-contact-sheet OUT.png\n";
    return 2;
  }
  try {
    engine::sdl::SdlSession session(engine::sdl::SdlSession::Display::Offscreen);
    const tools::art::ContactSheet sheet(tools::art::SpriteSection::Collect(engine::Resources::Root()));
    sheet.Save(argv[1]);
    std::cout << "art-contact-sheet: wrote " << argv[1] << " (" << sheet.Width() << "x" << sheet.Height() << ")\n";
  } catch (const std::exception& error) {
    std::cerr << "art-contact-sheet: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
