// The keys the game listens to on a desktop. The front end maps the keyboard onto them: the arrows and the
// W A S D places (by position, so other layouts get the same square) give the four directions.
#pragma once

namespace engine {

enum class Key { Escape, Enter, Up, Down, Left, Right };

}  // namespace engine
