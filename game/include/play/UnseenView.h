// The tiles the current person has not seen, opened by a tap on the bag: each
// kind of tile with how many are left of it (in the bag and on the other racks
// together, never told apart), and how many are in the bag. A tap closes it.
#pragma once

#include "GameTypes.h"

#include "engine/ColorLayer.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <map>
#include <string>

class UnseenView : public engine::Node {
  public:
    UnseenView(const std::map<Square, int>& unseen, int inBag);
    static engine::RefPtr<UnseenView> create(const std::map<Square, int>& unseen, int inBag) {
        return engine::make<UnseenView>(unseen, inBag);
    }

    // "A 3|B 1|...|* 2" in the order shown.
    const std::string& listing() const { return listing_; }
    engine::Label* bagLine() const { return bagLine_.get(); }
    engine::ColorLayer* panel() const { return panel_.get(); }

  private:
    engine::RefPtr<engine::ColorLayer> panel_;
    engine::RefPtr<engine::Label> bagLine_;
    std::string listing_;
};
