// The keys of the saved game in the settings store, shared by its codec and by
// the check before a replay.
#pragma once

namespace saved_game_keys {
inline constexpr const char* KEY_MOVES = "UD_KEY_MOVES";
inline constexpr const char* KEY_LETTERS_DRAWED = "UD_KEY_LETTERS_DRAWED";
inline constexpr const char* KEY_PLAYERS = "UD_KEY_PLAYERS";
inline constexpr const char* KEY_SCORES = "UD_KEY_SCORES";
inline constexpr const char* KEY_DICTIONNARY_FILE = "UD_KEY_DICTIONNARY_FILE";
inline constexpr const char* KEY_LAYOUT_FILE = "UD_KEY_LAYOUT_FILE";
// Absent from games saved before the generator's state was kept.
inline constexpr const char* KEY_RANDOM_STATE = "UD_KEY_RANDOM_STATE";
inline constexpr const char* KEY_COULD_RESTORE = "UD_KEY_COULD_RESTORE";
inline constexpr const char* KEY_DO_RESTORE = "UD_KEY_DO_RESTORE";
inline constexpr const char* KEY_HINTS = "UD_KEY_HINTS";

} // namespace saved_game_keys
