// One finger (the mouse on the desktop): where it is and where it was at the
// previous event. Locations are window points, y up; "in view" is y down, as the
// host reports them.
#pragma once

#include "engine/Geometry.h"

namespace engine {

class Touch {
  public:
    Touch(int id, Point location, float windowHeight)
        : id_(id), location_(location), previous_(location), start_(location), windowHeight_(windowHeight) {}

    int id() const { return id_; }
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    Point locationInView() const { return {location_.x, windowHeight_ - location_.y}; }
    Point previousLocationInView() const { return {previous_.x, windowHeight_ - previous_.y}; }

    void moveTo(Point p) {
        previous_ = location_;
        location_ = p;
    }

  private:
    int id_;
    Point location_, previous_, start_;
    float windowHeight_;
};

// What comes with a touch besides the touch itself; the screens only pass it on.
class Event {};

} // namespace engine
