#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The level tool next to the test executables' build folder, when it has been built.
fs::path LevelTool() {
    const char* binaryDir = std::getenv("VARNEX_TEST_BINARY_DIR");
    const fs::path dir = binaryDir != nullptr
                             ? fs::path(binaryDir)
                             : fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return dir / "varnex-levels";
}

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun Validate(const fs::path& file) {
    const std::string command = LevelTool().string() + " validate '" + file.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LevelToolValidate, ExitsZeroOnlyWhenEveryLevelHoldsAndNamesEachBrokenLevel) {
    if (!fs::exists(LevelTool())) {
        GTEST_SKIP() << "varnex-levels is not built";
    }
    const fs::path fixtures = fs::path(VARNEX_TEST_FIXTURES) / "levels";
    EXPECT_EQ(Validate(fixtures / "sound.json").status, 0);

    const ToolRun broken = Validate(fixtures / "broken.json");
    EXPECT_EQ(broken.status, 1);
    const std::string prefix = (fixtures / "broken.json").string() + ": ";
    EXPECT_EQ(broken.output,
              prefix + "level 0: no tile kind is available (every availableFromLevel is above 0)\n" + prefix +
                  "level 1: layer 1 row 2 has 2 cells, expected 3\n" + prefix +
                  "level 1: 8 filled cells is not a multiple of 3\n" + prefix +
                  "level 2: 4 filled cells is not a multiple of 3\n");

    EXPECT_EQ(Validate(fixtures / "missing.json").status, 1);
}

}  // namespace
