// The run loop's exit request: the host's "end the application" service sets it,
// the run loop ends at the end of the current frame.
#pragma once

namespace engine {

void requestExit();
bool exitRequested();
// For tests and for a run loop that starts again in the same process.
void clearExitRequest();

} // namespace engine
