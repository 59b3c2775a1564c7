// Work shared out over child processes, for jobs that lean on process-wide
// state (the rule tables, the random generator) and so cannot share threads:
// the computer players' matches and the learning of leave values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Forks `jobs` children; child i runs work(i) and hands back the text it
// returns. The texts come back in worker order, or nothing when a child could
// not be started or did not end normally.
std::optional<std::vector<std::string>> runInWorkerProcesses(int jobs,
                                                             const std::function<std::string(int)>& work);

} // namespace engine
