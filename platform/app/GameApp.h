// The application delegate: what the game does when it has finished
// launching, when it goes to the background and when it comes back.
#pragma once

#include "engine/AppDelegate.h"

class GameApp : public engine::AppDelegate {
  public:
    ~GameApp() override;
    // Picks the resource set by the surface width, sets the asset directory and
    // the content scale factor, and runs the main menu.
    bool applicationDidFinishLaunching() override;
    // Pauses the scene manager (actions and scheduled calls stop); nothing is
    // saved here: the game is saved after every turn.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
