/*
 * Holds the current view as a plain pointer, null until set.
 */
#include "engine/View.h"

namespace engine {

namespace {
View* sharedView = nullptr;
}

View* View::shared() {
    return sharedView;
}
void View::setShared(View* view) {
    sharedView = view;
}

} // namespace engine
