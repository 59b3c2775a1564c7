// Helpers of the tests of a person's turn: where a person would touch, and what
// a view shows as text.
#pragma once

#include "engine/HeadlessView.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

#include <string>

namespace playtest {

// The centre of a node in window points.
engine::Point centreOf(const engine::Node* node);
// A tap in the middle of a button, where a person would press it.
void press(engine::HeadlessView& view, const engine::MenuItem* item);
// A finger put down at `from`, moved to `to` in a few steps, lifted there.
void drag(engine::HeadlessView& view, engine::Point from, engine::Point to);
// Every label under `node`, depth first, joined with '|'.
std::string textsUnder(const engine::Node* node);

} // namespace playtest
