// Actions: changes of a node spread over time (move, scale, fade), pauses and
// calls, chained into sequences. The scene manager steps every running action
// once a frame with the time elapsed; an action that ends inside a frame hands the
// rest of that frame to the next action of its sequence, so a chain lands on the
// same times however the clock is cut into frames.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Node;

class Action : public Ref {
  public:
    explicit Action(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration() const { return duration_; }
    Node* target() const { return target_; }
    bool isDone() const { return done_; }

    // Binds the action to its node and takes the node's starting values.
    virtual void start(Node* target);
    // Advances by dt; returns the part of dt left over once the action is done.
    virtual float step(float dt) = 0;
    // Taken off its node before its end; it will not be stepped again.
    void stop() { done_ = true; }

  protected:
    void finish() { done_ = true; }
    Node* target_ = nullptr;
    float duration_;
    bool done_ = false;
};

// An action that maps its progress t (0 to 1) to the node's state.
class IntervalAction : public Action {
  public:
    using Action::Action;
    void start(Node* target) override;
    float step(float dt) override;
    virtual void update(float t) = 0;

  protected:
    float elapsed_ = 0;
};

class DelayTime : public IntervalAction {
  public:
    using IntervalAction::IntervalAction;
    static RefPtr<DelayTime> create(float d) { return make<DelayTime>(d); }
    void update(float) override {}
};

class CallFunc : public Action {
  public:
    explicit CallFunc(std::function<void()> f) : Action(0), call_(std::move(f)) {}
    static RefPtr<CallFunc> create(std::function<void()> f) { return make<CallFunc>(std::move(f)); }
    float step(float dt) override;

  private:
    std::function<void()> call_;
};

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<RefPtr<Action>> actions);
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<Action>> actions) {
        return make<Sequence>(std::vector<RefPtr<Action>>(actions));
    }
    void start(Node* target) override;
    float step(float dt) override;

  private:
    std::vector<RefPtr<Action>> actions_;
    size_t current_ = 0;
};

class MoveTo : public IntervalAction {
  public:
    MoveTo(float d, Point to) : IntervalAction(d), end_(to) {}
    static RefPtr<MoveTo> create(float d, Point to) { return make<MoveTo>(d, to); }
    void start(Node* target) override;
    void update(float t) override;

  protected:
    Point start_, end_;
};

class MoveBy : public MoveTo {
  public:
    MoveBy(float d, Point delta) : MoveTo(d, Point()), delta_(delta) {}
    static RefPtr<MoveBy> create(float d, Point delta) { return make<MoveBy>(d, delta); }
    void start(Node* target) override;

  private:
    Point delta_;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(float d, float s) : ScaleTo(d, s, s) {}
    ScaleTo(float d, float sx, float sy) : IntervalAction(d), endX_(sx), endY_(sy) {}
    static RefPtr<ScaleTo> create(float d, float s) { return make<ScaleTo>(d, s); }
    static RefPtr<ScaleTo> create(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }
    void start(Node* target) override;
    void update(float t) override;

  private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Fades between the opacity the node has when the action starts and 255 (in) or 0 (out).
class FadeTo : public IntervalAction {
  public:
    FadeTo(float d, int to) : IntervalAction(d), end_(to) {}
    static RefPtr<FadeTo> create(float d, int to) { return make<FadeTo>(d, to); }
    void start(Node* target) override;
    void update(float t) override;

  private:
    int start_ = 255, end_;
};

class FadeIn : public FadeTo {
  public:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
    static RefPtr<FadeIn> create(float d) { return make<FadeIn>(d); }
};

class FadeOut : public FadeTo {
  public:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
    static RefPtr<FadeOut> create(float d) { return make<FadeOut>(d); }
};

// Slow start: the inner action sees progress t^rate.
class EaseIn : public IntervalAction {
  public:
    EaseIn(RefPtr<IntervalAction> inner, float rate);
    static RefPtr<EaseIn> create(RefPtr<IntervalAction> inner, float rate) {
        return make<EaseIn>(inner, rate);
    }
    void start(Node* target) override;
    void update(float t) override;

  private:
    RefPtr<IntervalAction> inner_;
    float rate_;
};

} // namespace engine
