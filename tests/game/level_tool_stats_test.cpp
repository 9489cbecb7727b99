/*
 * Runs the built tool's stats command on fixture level files and checks the exit status, the
 * printed report and the picture of the curve. Every test is skipped when the tool is not built.
 * Otherwise the picture is removed before and after, so one that is found was drawn by that very
 * run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "level_tool_runner.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::LevelToolRunner;

const fs::path Fixtures = fs::path(VARNEX_TEST_FIXTURES) / "levels";

class LevelToolStats : public testing::Test {
  protected:
    void SetUp() override {
        if (!LevelToolRunner::IsBuilt()) {
            GTEST_SKIP() << "varnex-levels is not built";
        }
        // A picture left by an earlier process with the same id would let IsPng pass although
        // nothing was drawn.
        fs::remove(plot);
    }
    void TearDown() override { fs::remove(plot); }

    static bool IsPng(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::string signature(8, '\0');
        in.read(signature.data(), static_cast<std::streamsize>(signature.size()));
        // A missing file, or one shorter than eight bytes, puts the stream in a failed state and
        // so counts as no PNG.
        return in && signature == "\x89PNG\r\n\x1a\n";
    }

    // The process id keeps test processes that run at the same time away from each other's
    // picture.
    const fs::path plot =
        fs::temp_directory_path() / ("varnex-levels-stats-" + std::to_string(getpid()) + ".png");
};

TEST_F(LevelToolStats, PrintsEveryLevelsFiguresAndDrawsTheCurve) {
    const LevelToolRunner::Run run = LevelToolRunner::Start(
        {"stats", (Fixtures / "sound.json").string(), "--deals", "5", "--out", plot.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    // The whole text is compared, so a change in column widths fails here too.
    EXPECT_EQ(run.output,
              "level  tiles layers  kinds  solver%   bot%\n"
              "    0      3      1      1      100    100\n"
              "    1      6      3      2      100    100\n"
              "curve written to " +
                  plot.string() + "\n");
    EXPECT_TRUE(IsPng(plot));
}

TEST_F(LevelToolStats, NamesALevelTheSolverRarelyWinsAndAWallInTheBotsCurve) {
    // Level 1 is one column of fifteen tiles of five kinds: no choice at all, and the order of the
    // deal alone fills the bar in about a third of the deals.
    const LevelToolRunner::Run run =
        LevelToolRunner::Start({"stats", (Fixtures / "curve_wall.json").string(), "--deals", "20", "--jobs",
                                "2", "--out", plot.string()});
    // Findings turn the status to 1, yet the curve is still drawn, as the last check shows.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("level 1: the solver wins 65% of the deals, below 90%\n"), std::string::npos)
        << run.output;
    // With the bot at 65%, both neighbours must have won more than 80% for this line to appear.
    EXPECT_NE(run.output.find("level 1: the bot wins 65%, more than 15 points below both neighbours\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("level 0:"), std::string::npos) << run.output;
    EXPECT_TRUE(IsPng(plot));
}

}  // namespace
