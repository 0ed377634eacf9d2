#include "engine/platform/localization_table.h"

namespace engine {

namespace {
LocalizationTable* installed = nullptr;
}

LocalizationTable* LocalizationTable::Current() { return installed; }

void LocalizationTable::Install(LocalizationTable* table) { installed = table; }

}  // namespace engine
