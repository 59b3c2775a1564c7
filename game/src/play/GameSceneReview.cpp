// The review of a finished game on the game screen, its export as GCG, and the
// word judge of the in-game menu.
#include "play/GameScene.h"

#include "Constants.h"
#include "GcgText.h"
#include "PlatformBridge.h"
#include "PlayedGame.h"
#include "common/PopupParts.h"
#include "common/Utils.h"
#include "common/WordJudgeView.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <filesystem>
#include <fstream>

namespace {

// "exports/lexora-2026-12-25T17-04-11Z.gcg" in the writable directory, a number added when taken.
std::string exportFileFor(const std::string& date) {
    std::string stamp = date;
    // Colons are not allowed in file names on Windows, so a time of 17:04:11 becomes 17-04-11.
    for (char& c : stamp)
        if (c == ':') c = '-';
    const std::filesystem::path dir = std::filesystem::path(engine::writablePath()) / "exports";
    std::filesystem::path file = dir / ("lexora-" + stamp + ".gcg");
    std::error_code ec;
    // Numbering starts at 2: the second export within the same second ends in "-2.gcg", the third
    // in "-3.gcg". If the check itself fails, exists gives false and the loop ends with the name
    // at hand.
    for (int n = 2; std::filesystem::exists(file, ec); ++n)
        file = dir / ("lexora-" + stamp + "-" + std::to_string(n) + ".gcg");
    return file.string();
}

} // namespace

// The game is rebuilt from the turn log at each opening, so the view owns its copy and the export
// can reopen the review at the page it left.
void GameScene::displayReview(int page) {
    PlayedGame played =
        playedGameFromLog(moves, lettersDrawed, savedPlayers, scores, dictionnaryFile, layoutStyleFile);
    played.date = utcDateNow();
    auto view = ReviewView::create(
        std::move(played), {[this](int at) { exportGame(at); }, [this] { displayEndGamePopup(); }}, page);
    popups.open(view, {GAME_STATE_REVIEW, [this] { displayEndGamePopup(); }});
}

void GameScene::displayWordJudge() {
    const int index = tableIndex(DICTIONNARY_FILES, dictionnaryFile.c_str());
    // A lexicon absent from the table gives a negative index, and its file name then serves as the
    // label.
    const std::string label = index >= 0 ? std::string(DICTIONNARY_LABELS[index]) : dictionnaryFile;
    popups.open(WordJudgeView::create(dictionnaryFile, label, [this] { backToBoardCallback(); }),
                {GAME_STATE_JUDGE, [this] { backToBoardCallback(); }});
}

void GameScene::exportGame(int pageToComeBackTo) {
    PlayedGame played =
        playedGameFromLog(moves, lettersDrawed, savedPlayers, scores, dictionnaryFile, layoutStyleFile);
    played.date = utcDateNow();
    const std::string file = exportFileFor(played.date);
    std::error_code ec;
    // A folder that already exists leaves ec clear, so only a real failure counts against the
    // export below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string text = gcgText(played);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in the stream's state before good() is
    // read.
    out.close();
    // Where the host can hand the file over (the browser's download), it does so too.
    offerDownload(std::filesystem::path(file).filename().c_str(), text.c_str());
    const bool written = !ec && out.good();
    // An empty path marks a failed export, so no earlier file's path remains here.
    exportPath = written ? file : std::string();
    if (!written) engine::log("GameScene", "the game could not be exported to %s", file.c_str());
    const std::string message = fillFormat(
        Utils::localizedString(written ? "game.scene.export.done.format" : "game.scene.export.failed.format"),
        file);
    // The page is captured by value because the callback runs after this method has returned.
    auto back = [this, pageToComeBackTo] { displayReview(pageToComeBackTo); };
    popups.open(MessagePopup::create("", message, back), {GAME_STATE_MESSAGE, back});
}
