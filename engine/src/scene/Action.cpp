/*
 * Changes nodes over time: start() binds an action to its target and must precede step(), which
 * advances it until it is done. step() returns the time it did not use, so a sequence can pass it
 * on within the same frame. Interval actions turn elapsed time into a fraction up to 1 and leave
 * the effect to update().
 */
#include "engine/Action.h"

#include "engine/Assert.h"
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

float IntervalAction::step(float dt) {
    elapsed_ += dt;
    // The tolerance absorbs the rounding of many small frame steps.
    if (duration_ <= 0 || elapsed_ >= duration_ - 1e-6f) {
        update(1);
        finish();
        // A 0.5 s action at 0.4 s, stepped by 0.3, returns 0.2. One without duration uses no time
        // and returns all of dt.
        return duration_ <= 0 ? dt : std::max(0.0f, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

float CallFunc::step(float dt) {
    finish();
    // Keep the call alive while it runs: it may stop this very action.
    auto call = call_;
    if (call) call();
    return dt;
}

Sequence::Sequence(std::vector<RefPtr<Action>> actions) : Action(0), actions_(std::move(actions)) {
    for (auto& a : actions_) {
        LEXORA_ASSERT(a);
        duration_ += a->duration();
    }
}

void Sequence::start(Node* target) {
    Action::start(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->start(target);
}

float Sequence::step(float dt) {
    // A call-back may drop the last other reference to the sequence, whose members are still read
    // below.
    RefPtr<Sequence> keep(this);
    while (current_ < actions_.size()) {
        dt = actions_[current_]->step(dt);
        // A call-back of the sequence may have stopped it.
        if (done_) return 0;
        if (!actions_[current_]->isDone()) return 0;
        // Started only now, the next action reads the target as the previous one left it. Two 0.3
        // s moves stepped by 0.5 leave the second at 0.2 s.
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    finish();
    return dt;
}

void MoveTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    target_->setPosition(start_ + (end_ - start_) * t);
}

// The end is worked out at each start, so the offset counts from where the node then stands.
void MoveBy::start(Node* target) {
    MoveTo::start(target);
    end_ = start_ + delta_;
}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    float v = start_ + (end_ - start_) * t;
    // Rounded and clamped before narrowing: halfway from 0 to 255 is 127.5, set as 128.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
}

EaseIn::EaseIn(RefPtr<IntervalAction> inner, float rate)
    : IntervalAction(inner ? inner->duration() : 0), inner_(inner), rate_(rate) {
    LEXORA_ASSERT(inner_);
}

// The inner action gets update() calls but no step(), so the outer clock alone times both.
void EaseIn::start(Node* target) {
    IntervalAction::start(target);
    inner_->start(target);
}

void EaseIn::update(float t) {
    // With rate 2, half the time gives a quarter of the way.
    inner_->update(std::pow(t, rate_));
}

} // namespace engine
