/*
 * Loads the translations and installs them for the whole run; a failed load is logged and leaves
 * no table installed, so the next Awake tries again.
 */
#include "game/ui/localization.h"

#include <memory>

#include "engine/platform/error_log.h"
#include "engine/platform/file_localization_table.h"
#include "engine/platform/resources.h"
#include "engine/platform/settings.h"

namespace game {

void Localization::Awake() {
  if (engine::LocalizationTable::Current()) return;
  // Static because Install gets a bare pointer: the table has to outlive this component, which can
  // go with its screen.
  static std::unique_ptr<engine::FileLocalizationTable> table;
  auto loaded = engine::FileLocalizationTable::Load(engine::Resources::Root() / "Localization", &engine::Settings::Current());
  if (!loaded) {
    engine::ErrorLog::Write("The translations could not be read: " + loaded.Error().Message);
    return;
  }
  table = std::make_unique<engine::FileLocalizationTable>(std::move(loaded.Value()));
  engine::LocalizationTable::Install(table.get());
}

}  // namespace game
