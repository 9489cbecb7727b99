/*
 * Runs the tool's validate command on fixture files and checks the exit status together with the
 * exact lines printed: a sound file gives 0, while broken levels, a repeated layout and a missing
 * file give 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level_tool_runner.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::LevelToolRunner;

const fs::path Fixtures = fs::path(VARNEX_TEST_FIXTURES) / "levels";

LevelToolRunner::Run Validate(const fs::path& file) {
    return LevelToolRunner::Start({"validate", file.string()});
}

TEST(LevelToolValidate, ExitsZeroOnlyWhenEveryLevelHoldsAndNamesEachBrokenLevel) {
    if (!LevelToolRunner::IsBuilt()) {
        GTEST_SKIP() << "varnex-levels is not built";
    }
    EXPECT_EQ(Validate(Fixtures / "sound.json").status, 0);

    const LevelToolRunner::Run broken = Validate(Fixtures / "broken.json");
    EXPECT_EQ(broken.status, 1);
    const std::string prefix = (Fixtures / "broken.json").string() + ": ";
    // Checking goes on after the first problem: level 1 gets one line for its short row and
    // another for its cell count, and level 2 is still looked at.
    EXPECT_EQ(broken.output,
              prefix + "level 0: no tile kind is available (every availableFromLevel is above 0)\n" + prefix +
                  "level 1: layer 1 row 2 has 2 cells, expected 3\n" + prefix +
                  "level 1: 8 filled cells is not a multiple of 3\n" + prefix +
                  "level 2: 4 filled cells is not a multiple of 3\n");

    const LevelToolRunner::Run repeated = Validate(Fixtures / "repeated_layout.json");
    EXPECT_EQ(repeated.status, 1);
    EXPECT_EQ(repeated.output,
              (Fixtures / "repeated_layout.json").string() + ": level 2: same layout as level 0\n");

    // Just the status is checked here, so the wording of the load error is free to change.
    EXPECT_EQ(Validate(Fixtures / "missing.json").status, 1);
}

}  // namespace
