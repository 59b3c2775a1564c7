// Where the menu screens' parts are, for a home as it is now (see ScreenTwin.h).
#pragma once

#include "ScreenTwin.h"

#include <filesystem>

// Where the main menu's parts are, for the home as it is now.
struct MainMenuPlaces {
    WindowPoint newGame, resume, statistics, help;
    PixelRect flag, newGameButton, resumeButton;
};

MainMenuPlaces mainMenuPlaces(engine::Size window, const std::filesystem::path& home,
                              const std::filesystem::path& twinHome);

// Where the set-up screen's parts are, for the home as it is now.
struct SetUpPlaces {
    WindowPoint personName, botLevel, autozoom, play, levelChoice[5];
    // A finger's drag up that scrolls the column to its end, and back down.
    WindowPoint columnLow{615, 930}, columnHigh{615, 100};
    PixelRect personNameButton, botLevelButton, autozoomBox;
    bool levelListOpened = false;
};

SetUpPlaces setUpPlaces(engine::Size window, const std::filesystem::path& home,
                        const std::filesystem::path& twinHome);
