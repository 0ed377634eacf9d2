/*
 * Keeps the one installed host as a plain pointer, null until Install sets it.
 */
#include "engine/ui/text_input_host.h"

namespace engine {

namespace {
TextInputHost* installed = nullptr;
}  // namespace

TextInputHost* TextInputHost::Current() { return installed; }

void TextInputHost::Install(TextInputHost* host) { installed = host; }

}  // namespace engine
