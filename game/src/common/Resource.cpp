#include "Resource.h"

#include "engine/View.h"

namespace {

const tagResource iPhone = {{320, 480}, "iPhone", 42, 3, 6};
const tagResource iPhoneHD = {{640, 960}, "iPhoneHD", 84, 5, 12};
const tagResource iPad = {{768, 1024}, "iPad", 100, 9, 14};
const tagResource iPadHD = {{1536, 2048}, "iPadHD", 200, 18, 28};

} // namespace

tagResource chooseResourceForWidth(float w) {
    if (w <= 320) return iPhone;
    if (w <= 640) return iPhoneHD;
    // Every width from just above 640 to just below the "iPadHD" width uses the
    // "iPad" art: a wide phone draws it a little reduced rather than the phone
    // art enlarged.
    if (w < iPadHD.size.width) return iPad;
    return iPadHD;
}

tagResource chooseResource() {
    engine::View* view = engine::View::shared();
    return chooseResourceForWidth(view ? view->frameSize().width : 0);
}
