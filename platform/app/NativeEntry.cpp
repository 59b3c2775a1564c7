#include "NativeEntry.h"

#include "GameApp.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/View.h"

void nativeInit(int width, int height) {
    engine::SceneManager& manager = engine::SceneManager::shared();
    engine::View* view = engine::View::shared();
    if (!view) {
        engine::log("NativeEntry", "no view: the host started no back end");
        return;
    }
    if (width <= 0 || height <= 0) {
        engine::log("NativeEntry", "ignored a drawing surface of %d x %d pixels", width, height);
        return;
    }
    if (!manager.view()) {
        view->setFrameSize(engine::Size(float(width), float(height)));
        // Lives until the process ends, as the host keeps the library loaded.
        static GameApp* app = nullptr;
        if (!app) app = new GameApp;
        app->run();
        return;
    }
    // The game goes on as it was: no state is touched and no scene is made.
    // Textures are made again, labels render again, and the screens hear
    // "event_come_to_foreground".
    manager.reloadGraphics();
}
