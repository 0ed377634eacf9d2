/*
 * Walks the Sprites tree once, filing the extensionless path of each SVG in a map keyed by section
 * folder, then empties that map into the returned list. Listed folders are taken first in table
 * order, and the rest follow in the map's key order. Taking a folder erases its entry, so no
 * folder shows twice and the leftover loop ends.
 */
#include "tools/art/sprite_section.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <stdexcept>
#include <string_view>

namespace tools::art {

namespace {

struct KnownFolder {
  std::string_view Folder;  // under Sprites/; empty for the root
  std::string_view Title;
};

// The root holds the bars; the item folder's frames join them (see SectionFolder).
constexpr std::array<KnownFolder, 5> KnownFolders{{
    {"Items", "Items (drawn at 128 px)"},
    {"", "Slot backgrounds, borders, experience bars"},
    {"Companions", "Companions, tiers 1 to 6"},
    {"Map", "Map"},
    {"UI", "Interface"},
}};

// A single lower-case letter moves a picture to the root's key, the empty string; "WOOD" stays in
// Items. Only the exact folder "Items" is tested, so its subfolders keep their own keys.
std::string SectionFolder(const std::string& folder, const std::string& name) {
  const bool itemFrame =
      folder == "Items" && std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c); });
  return itemFrame ? std::string() : folder;
}

// The cast matters because std::isdigit is undefined for negative char values, which non-ASCII
// bytes can give.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "Shore_2" before "Shore_10": runs of digits compare by value, everything else by character.
bool NaturalLess(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (!IsDigit(a[i]) || !IsDigit(b[j])) {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i, ++j;
      continue;
    }
    while (i + 1 < a.size() && a[i] == '0' && IsDigit(a[i + 1])) ++i;
    while (j + 1 < b.size() && b[j] == '0' && IsDigit(b[j + 1])) ++j;
    size_t endA = i, endB = j;
    while (endA < a.size() && IsDigit(a[endA])) ++endA;
    while (endB < b.size() && IsDigit(b[endB])) ++endB;
    std::string_view numberA = a.substr(i, endA - i), numberB = b.substr(j, endB - j);
    // With leading zeros skipped, the longer run is the larger number: "2" comes before "10" on
    // length 1 < 2. Nothing is converted, so long runs cannot overflow.
    if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
    if (numberA != numberB) return numberA < numberB;
    i = endA, j = endB;
  }
  // Names equal so far order by what remains, the shorter first. "A_01" and "A_1" tie, giving
  // false both ways as std::sort requires.
  return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<SpriteSection> SpriteSection::Collect(const std::filesystem::path& resourcesRoot) {
  const std::filesystem::path sprites = resourcesRoot / "Sprites";
  if (!std::filesystem::is_directory(sprites)) throw std::runtime_error("No sprites folder: " + sprites.string());
  std::map<std::string, std::vector<std::string>> byFolder;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sprites)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
    const std::filesystem::path relative = entry.path().lexically_relative(resourcesRoot);
    // For a picture directly in Sprites this yields ".", mapped below to the root's empty key.
    const std::string folder = relative.parent_path().lexically_relative("Sprites").generic_string();
    const std::string name = relative.stem().string();
    byFolder[SectionFolder(folder == "." ? "" : folder, name)].push_back(
        (relative.parent_path() / relative.stem()).generic_string());
  }

  std::vector<SpriteSection> sections;
  auto take = [&](const std::string& folder, std::string title) {
    auto found = byFolder.find(folder);
    if (found == byFolder.end()) return;
    // Directory iteration has no specified order, so sorting fixes it.
    std::sort(found->second.begin(), found->second.end(), NaturalLess);
    sections.push_back({std::move(title), std::move(found->second)});
    byFolder.erase(found);
  };
  for (const KnownFolder& known : KnownFolders) take(std::string(known.Folder), std::string(known.Title));
  while (!byFolder.empty()) {
    const std::string folder = byFolder.begin()->first;
    take(folder, folder);
  }
  return sections;
}

}  // namespace tools::art
