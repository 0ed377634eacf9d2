#include "game/ui/localization.h"

#include <memory>

#include "engine/platform/device.h"
#include "engine/platform/error_log.h"
#include "engine/platform/file_localization_table.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"
#include "game/ui/translated_text.h"

namespace game {

void Localization::Awake() {
  if (engine::LocalizationTable::Current()) return;
  static std::unique_ptr<engine::FileLocalizationTable> table;
  auto loaded = engine::FileLocalizationTable::Load(engine::Resources::Root() / "Localization", &engine::Settings::Current());
  if (!loaded) {
    engine::ErrorLog::Write("The translations could not be read: " + loaded.Error().Message);
    return;
  }
  table = std::make_unique<engine::FileLocalizationTable>(std::move(loaded.Value()));
  engine::LocalizationTable::Install(table.get());
}

void Localization::ChooseFirstLanguage(engine::World& world) {
  engine::Settings& settings = engine::Settings::Current();
  if (settings.Has("lang")) return;
  const std::string language = engine::Device::SystemLanguage() == "French" ? "French" : "English";
  if (engine::LocalizationTable* table = engine::LocalizationTable::Current()) table->SetCurrentLanguage(language);
  settings.SetString("lang", language);
  TranslatedText::RefreshAll(world);
}

}  // namespace game
