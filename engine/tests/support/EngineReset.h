// One call that puts the engine's process-wide services back as a new process
// has them, for tests that run many screens, windows or resource sets in one
// program: each test starts (and ends) from the same blank engine.
#pragma once

namespace engine {

// No running scene and no view attached (the content scale back to 1); no
// sprite frame or texture cached; no resource directory; the log to the
// standard error stream; the settings store closed, to be opened again at its
// next use from LEXORA_HOME as it is then. Call it before attaching a view.
void resetForTests();

} // namespace engine
