#include "server/routes/catalogue_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/records/catalogue_document.h"

namespace server {

std::string LoadCatalogue(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("catalogue " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  std::string document = text.str();
  const auto read = game::ReadCatalogueDocument(document);
  if (!read) throw std::runtime_error("catalogue " + file.string() + " is not a catalogue document: " + read.Error().ToString());
  if (read.Value().empty()) throw std::runtime_error("catalogue " + file.string() + " holds no item");
  return document;
}

}  // namespace server
