// The frame figures of the real window: what counts as a scene brought in by a
// touch, and the report's lines.
#include "engine/FrameStats.h"

#include "engine/BackgroundWork.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <unistd.h>

using engine::FrameStats;

namespace {

// The report `stats` writes, read back from a scratch file named after `name`.
std::string writtenReport(const FrameStats& stats, const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    EXPECT_TRUE(stats.write(path.string()));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(path);
    return text.str();
}

} // namespace

TEST(FrameStats, TimesOnlyTheScenesATouchBringsInAndWritesEveryFrame) {
    int menu = 0, setUp = 0, game = 0;
    FrameStats stats;
    stats.firstFrame(98.5);
    stats.frame(0, 4, &menu); // the first scene: the start-up's figure, not a touch's
    stats.touchEnded(10);     // a touch that changes nothing
    stats.frame(10, 13, &menu);
    stats.frame(20, 22, &setUp); // a scene with no touch in the frame before: not timed
    stats.touchEnded(30);
    stats.frame(31, 40, &game); // brought in by the touch at 30
    stats.frame(41, 75, &game); // its second frame (the screen's set-up)
    stats.frame(76, 78, &game);

    EXPECT_EQ(writtenReport(stats, "frame-stats"),
              "start_to_first_frame_ms 98.5\n"
              "frame_ms 4.000\nframe_ms 3.000\nframe_ms 2.000\nframe_ms 9.000\nframe_ms 34.000\n"
              "frame_ms 2.000\n"
              "touch_to_scene_ms 10.0 45.0\n"
              "scene_from_frame 1\nscene_from_frame 3\nscene_from_frame 4\n");
    EXPECT_FALSE(stats.write("/nonexistent-directory/frames.txt"));
}

TEST(FrameStats, NamesTheFramesDuringWhichBackgroundWorkRan) {
    using engine::BackgroundWork;
    int scene = 0;
    FrameStats stats;
    auto frame = [&](auto during) {
        const BackgroundWork::Mark mark = BackgroundWork::mark();
        during();
        stats.frame(0, 1, &scene, BackgroundWork::ranSince(mark));
    };
    frame([] {}); // 1: no work
    std::optional<BackgroundWork> work;
    frame([&] { work.emplace(); });      // 2: starts in the frame
    frame([] {});                        // 3: runs through it
    frame([&] { work.reset(); });        // 4: ends in it
    frame([] {});                        // 5: none
    frame([] { BackgroundWork whole; }); // 6: starts and ends inside the frame
    frame([] {});                        // 7: none

    std::string frames;
    for (int i = 0; i < 7; ++i)
        frames += "frame_ms 1.000\n";
    EXPECT_EQ(writtenReport(stats, "frame-work"),
              frames + "scene_from_frame 1\nbackground_frame 2\nbackground_frame 3\n"
                       "background_frame 4\nbackground_frame 6\n");
}
