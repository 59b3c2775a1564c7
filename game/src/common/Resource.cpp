#include "common/Resource.h"

#include "ResourceSets.h"
#include "engine/View.h"

#include <cstdio>

namespace {

// The set of the shared table with the sizes as the views read them.
tagResource fromSet(const ResourceSet& set) {
    tagResource r{};
    r.size = engine::Size(static_cast<float>(set.width), static_cast<float>(set.height));
    std::snprintf(r.directory, sizeof r.directory, "%s", set.directory);
    r.squareSize = static_cast<float>(set.squareSize);
    r.boardMargin = static_cast<float>(set.boardMargin);
    r.rackTileMargin = static_cast<float>(set.rackTileMargin);
    return r;
}

} // namespace

tagResource chooseResourceForWidth(float w) {
    const auto& [iPhone, iPhoneHD, iPad, iPadHD] = kResourceSets;
    if (w <= iPhone.width) return fromSet(iPhone);
    if (w <= iPhoneHD.width) return fromSet(iPhoneHD);
    // Every width from just above 640 to just below the "iPadHD" width uses the
    // "iPad" art: a wide phone draws it a little reduced rather than the phone
    // art enlarged.
    if (w < iPadHD.width) return fromSet(iPad);
    return fromSet(iPadHD);
}

tagResource chooseResource() {
    engine::View* view = engine::View::shared();
    return chooseResourceForWidth(view ? view->frameSize().width : 0);
}
