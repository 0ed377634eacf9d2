/*
 * Registers a script command that prints the push provider's scheduled entries with the seconds
 * left until each.
 */
#include "game/notifications/notification_commands.h"

#include "engine/platform/push_notifications.h"
#include "game/core/utils.h"

namespace game {

void NotificationCommands::AddTo(engine::ScriptRunner& runner) {
  runner.AddCommand("dump notifications", [](engine::ScriptRunner& script, const engine::ScriptRunner::Arguments& arguments) {
    if (!arguments.empty()) throw engine::ScriptError("dump notifications takes no argument");
    // One clock reading serves all lines, so their differences in seconds equal the differences
    // between due times.
    const int64_t now = Utils::GetTimestamp();
    for (const engine::PushNotification& entry : engine::PushNotifications::Current().Scheduled())
      script.Out() << "in " << entry.DueUnixSeconds - now << " s | " << entry.Key << " | " << entry.Title << " | "
                   << entry.Body << "\n";
  });
}

}  // namespace game
