// readme_pictures: takes the README's pictures from the real program in a
// private X server, as a person would get there: the main menu, the set-up
// screen, a game a few turns in (and its last tiles being laid), its score
// details pulled down, its history and the tiles not seen.
//
//   readme_pictures DIR
// writes DIR/main-menu.png, set-up.png, laying.png, game.png, score-details.png,
// history.png and unseen.png at half
// the 640 x 960 window. scripts/readme-pictures runs it on the release build.
#include "CliQuestions.h"
#include "GameSession.h"
#include "GameTable.h"
#include "MenuPlaces.h"

#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "readme_pictures: %s\n", why.c_str());
    return 1;
}

bool save(const Picture& picture, const fs::path& path) {
    if (!picture.halved().savePng(path.string())) return false;
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: readme_pictures DIR");
    const fs::path out = argv[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    InstalledGame game;
    game.program = LEXORA_PROGRAM;
    game.cli = LEXORA_CLI;
    const engine::Size window(640, 960);
    const fs::path work = fs::temp_directory_path() / ("lexora-readme-" + std::to_string(getpid()));
    GameSession s(game, work / "home");
    std::string error;
    if (!s.launch(error, {{"LANG", "en_GB.UTF-8"}}, {"--size", "640x960", "--speed", "10"}))
        return fail(error);

    if (!save(s.x().captureSettled(), out / "main-menu.png")) return fail("cannot write the main menu");
    MainMenuPlaces menu = mainMenuPlaces(window, s.home(), work / "twin");
    s.x().click(menu.newGame.x, menu.newGame.y);
    s.x().captureSettled();
    SetUpPlaces setUp = setUpPlaces(window, s.home(), work / "twin");
    // The person's name, typed.
    s.x().click(setUp.personName.x, setUp.personName.y);
    s.x().captureSettled();
    for (int i = 0; i < 12; ++i)
        s.x().key("BackSpace");
    s.x().type("Ada");
    s.x().key("Return");
    if (!save(s.x().captureSettled(), out / "set-up.png")) return fail("cannot write the set-up");

    // Auto-zoom off, so that the squares stay where the twin finds them.
    s.x().drag(setUp.columnLow.x, setUp.columnLow.y, setUp.columnHigh.x, setUp.columnHigh.y);
    s.x().captureSettled();
    s.x().click(setUp.autozoom.x, setUp.autozoom.y);
    s.x().captureSettled();
    s.x().drag(setUp.columnHigh.x, setUp.columnHigh.y, setUp.columnLow.x, setUp.columnLow.y);
    s.x().captureSettled();
    s.x().click(setUp.play.x, setUp.play.y);
    s.x().captureSettled();

    // Four turns of the person, the best placement each time.
    SavedGame saved = waitForTurns(s, 0);
    GameTable table;
    for (int turn = 0; turn < 4; ++turn) {
        table = readGameTable(window, s.home(), work / "twin");
        if (!table.personsTurn) return fail("not the person's turn:\n" + saved.text);
        std::string listing;
        std::optional<PlannedMove> plan = askForMove(s, table, listing);
        if (!plan) return fail("no placement, " + listing);
        for (const PlannedMove::Tile& tile : plan->tiles) {
            WindowPoint from = table.rackSlots[size_t(tile.slot)],
                        to = table.squares[size_t(tile.y * 15 + tile.x)];
            s.x().drag(from.x, from.y, to.x, to.y);
            s.x().captureSettled();
        }
        // The last turn's tiles laid and not yet played: tinted apart, the badge over play.
        if (turn == 3 && !save(s.x().captureSettled(), out / "laying.png"))
            return fail("cannot write the laying");
        s.x().click(table.play.x, table.play.y);
        saved = waitForTurns(s, saved.kinds.size() + 2);
    }
    if (!save(s.x().captureSettled(), out / "game.png")) return fail("cannot write the game");
    s.x().click(table.scoreStrip.x, table.scoreStrip.y);
    if (!save(s.x().captureSettled(), out / "score-details.png"))
        return fail("cannot write the score details");
    // The history from the in-game menu, then the tiles not seen from the bag.
    s.x().key("Escape");
    s.x().captureSettled();
    table = readGameTable(window, s.home(), work / "twin");
    s.x().key("Escape");
    s.x().captureSettled();
    s.x().click(table.menuHistory.x, table.menuHistory.y);
    if (!save(s.x().captureSettled(), out / "history.png")) return fail("cannot write the history");
    s.x().key("Escape");
    s.x().captureSettled();
    s.x().click(table.bag.x, table.bag.y);
    if (!save(s.x().captureSettled(), out / "unseen.png")) return fail("cannot write the tiles not seen");

    s.x().requestClose();
    s.process().wait(20);
    fs::remove_all(work, ec);
    return 0;
}
