/*
 * Shows a menu screen in a headless ScreenTwin and returns where its parts are as window points
 * and rectangles. Each function builds its own twin and drops it on return, so the results are
 * plain values. setUpPlaces also works its screen, scrolling the column and opening the strength
 * list, and so reads the unscrolled parts first.
 */
#include "MenuPlaces.h"

#include "engine/Menu.h"
#include "menus/MainScene.h"
#include "setup/ParamScene.h"

namespace fs = std::filesystem;

MainMenuPlaces mainMenuPlaces(engine::Size window, const fs::path& home, const fs::path& twinHome) {
    ScreenTwin twin(window, home, twinHome);
    twin.show([] { return MainScene::create(); });
    auto* menu = static_cast<MainScene*>(twin.screen());
    MainMenuPlaces p;
    p.newGame = twin.centreOf(menu->button(MainScene::NEW_GAME));
    p.resume = twin.centreOf(menu->button(MainScene::CONTINUE));
    p.statistics = twin.centreOf(menu->button(MainScene::STATISTICS));
    p.help = twin.centreOf(menu->button(MainScene::HELP));
    // The flag fills the middle half of its touch area.
    p.flag = twin.rectOf(menu->languageButton(), 0.25f);
    // An inset of 0.1 trims a tenth from each side: a button 200 wide gives a rectangle 160 wide.
    p.newGameButton = twin.rectOf(menu->button(MainScene::NEW_GAME), 0.1f);
    p.resumeButton = twin.rectOf(menu->button(MainScene::CONTINUE), 0.1f);
    return p;
}

SetUpPlaces setUpPlaces(engine::Size window, const fs::path& home, const fs::path& twinHome) {
    ScreenTwin twin(window, home, twinHome);
    twin.show([] { return ParamScene::create(); });
    auto* setUp = static_cast<ParamScene*>(twin.screen());
    SetUpPlaces p;
    // With fewer than two players everything keeps its default and levelListOpened stays false.
    if (setUp->playerRows().size() < 2) return p;
    ParamsPlayerEntity& person = *setUp->playerRows()[0];
    ParamsPlayerEntity& bot = *setUp->playerRows()[1];
    p.personName = twin.centreOf(person.nameButton);
    p.personNameButton = twin.rectOf(person.nameButton, 0.1f);
    if (bot.levelButton) {
        p.botLevel = twin.centreOf(bot.levelButton);
        p.botLevelButton = twin.rectOf(bot.levelButton, 0.1f);
    }
    p.play = twin.centreOf(setUp->playButton());
    twin.drag(p.columnLow, p.columnHigh, 12);
    // Read while the column is scrolled, so these two places hold only after the same drag in the
    // real window.
    p.autozoom = twin.centreOf(setUp->autozoomButton());
    p.autozoomBox = twin.rectOf(setUp->autozoomButton(), 0.15f);
    twin.drag(p.columnHigh, p.columnLow, 12);
    // The strength list as it opens over the screen: an item per strength, tagged with it.
    setUp->playerLevelButtonClicked(&bot);
    twin.advance(0.5f);
    if (engine::Menu* list = setUp->choiceList()) {
        // The tag is used as an index into levelChoice, hence the check for 0 to 4.
        for (engine::Node* item : list->children())
            if (item->tag() >= 0 && item->tag() < 5) p.levelChoice[item->tag()] = twin.centreOf(item);
        p.levelListOpened = true;
    }
    return p;
}
