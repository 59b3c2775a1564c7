/*
 * Keeps one plain, unsynchronised flag that stays raised until it is cleared.
 */
#include "engine/Application.h"

namespace engine {

namespace {
bool exitFlag = false;
}

void requestExit() {
    exitFlag = true;
}
bool exitRequested() {
    return exitFlag;
}
void clearExitRequest() {
    exitFlag = false;
}

} // namespace engine
