// A fresh folder under the system's temporary folder, removed with its contents when the object goes.
#pragma once

#include <filesystem>

namespace game::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return Root; }

 private:
  std::filesystem::path Root;
};

}  // namespace game::testing
