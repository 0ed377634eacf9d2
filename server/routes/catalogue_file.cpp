/*
 * Parses the file only as a test: the parsed items are dropped and the raw text is returned, so
 * callers get the document just as it is on disk.
 */
#include "server/routes/catalogue_file.h"

#include <fstream>
#include <sstream>

#include "game/records/catalogue_document.h"

namespace server {

base::Result<std::string> LoadCatalogue(const std::filesystem::path& file) {
  // Binary mode keeps line endings as they are.
  std::ifstream in(file, std::ios::binary);
  if (!in) return base::Error::NotFound("catalogue " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  std::string document = text.str();
  const auto read = game::ReadCatalogueDocument(document);
  if (!read) {
    return base::Error::BadContent("catalogue " + file.string() + " is not a catalogue document: " +
                                   read.Error().ToString());
  }
  if (read.Value().empty()) return base::Error::BadContent("catalogue " + file.string() + " holds no item");
  return document;
}

}  // namespace server
