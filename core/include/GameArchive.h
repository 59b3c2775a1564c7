// The archive of finished games in the persistent settings store: the newest 200
// games, each one PlayedGame in a text entry of its own. A game goes in with the
// end of the game, in the same grouped write that clears the saved game's resume
// flag, so after a kill at any moment exactly one of the two holds: the game can
// be resumed (and its resume, finding the game over, archives it), or it is
// archived. Stateless: every call goes straight to the store.
//
// Store keys: UD_KEY_ARCHIVE_COUNT, the number of games ever archived; entry n
// lives under UD_KEY_ARCHIVE_GAME_<n mod 200> and names its n, so an entry
// overwritten or damaged is told apart from the one asked for. Entry text, one
// record per line (nothing is escaped: names are letters, tiles letters or '*'):
//   game 12
//   date 2026-12-25T17:04:11Z
//   lexicon us_owl2
//   layout classic
//   hints 1 0 2                     allowed, then the hints each seat used
//   seat MainHumanPlayer,-1,Ann,us_owl2.trie          one per seat, in play order
//   turn 0 AEQRSTU 112:Q:0,113:A:1 24 24              seat, rack, move, score, total
//   turn 1 ABCDEFG - 0 0                               a pass; an exchange is -9999:a:0,...
//   end 1 QI -11 272                                  seat, tiles, points, total
#pragma once

#include "PlayedGame.h"

#include <optional>
#include <string>
#include <vector>

class GameArchive {
  public:
    // How many finished games are kept; an older one gives its place to the newest.
    static constexpr int KEPT = 200;

    // Archives `game` (over, with its date) and clears the saved game's resume flag
    // as one grouped write. A game that is already the newest entry (the same seats
    // and turns) is not added again; the flag is still cleared. False when the
    // group did not land: then neither change did.
    static bool archiveFinishedGame(const PlayedGame& game);

    // The archived games, newest first. An entry that cannot be read is skipped
    // with a log line; nothing else is touched.
    static std::vector<PlayedGame> games();

    // The entry text of the game numbered `number`, and its reader: nothing, with
    // the reason in `problem`, for text that this writer could not have written.
    static std::string toText(const PlayedGame& game, int number);
    static std::optional<PlayedGame> fromText(const std::string& text, int number, std::string& problem);
};
