// The game screen's states. The screen keeps one of them at all times; the touch
// handlers of the board, the rack and the score table receive it and act only in
// the states they serve, and the footer actions act only in GAME_STATE_NORMAL.
#pragma once

constexpr int GAME_STATE_NORMAL = 10001;         // no popup: the current person may play
constexpr int GAME_STATE_EXCHANGE = 10002;       // the exchange view is open
constexpr int GAME_STATE_SCORE_DETAILS = 10003;  // the score details are pulled down
constexpr int GAME_STATE_JOKER = 10004;          // the joker letter popup is open
constexpr int GAME_STATE_MESSAGE = 10005;        // an OK message popup is open
constexpr int GAME_STATE_NEXT_PLAYER = 10006;    // the hand-over button waits for the next person
constexpr int GAME_STATE_END = 10007;            // the end-of-game popup is open
constexpr int GAME_STATE_MENU = 10009;           // the in-game menu popup is open
constexpr int GAME_STATE_CONFIRM_PASS = 10010;   // the pass confirmation popup is open
constexpr int GAME_STATE_HISTORY = 10020;        // the history of the game is open
constexpr int GAME_STATE_UNSEEN = 10021;         // the tiles not seen are shown
constexpr int GAME_STATE_CONFIRM_REPLAY = 10022; // "abandon this game and start a new one?" is asked
constexpr int GAME_STATE_REVIEW = 10023;         // the review of the finished game is open
constexpr int GAME_STATE_JUDGE = 10024;          // the word judge is open
