/*
 * Builds a shell command for the tool, reads its output through a pipe until the end, and only
 * then closes the pipe to get the exit status.
 */
#include "level_tool_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace TestSupport {

std::filesystem::path LevelToolRunner::Path() {
    const char* binaryDir = std::getenv("VARNEX_TEST_BINARY_DIR");
    // Without the variable, the build folder is two steps up from the running test: /b/tests/t
    // gives /b.
    const std::filesystem::path dir =
        binaryDir != nullptr ? std::filesystem::path(binaryDir)
                             : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    return dir / "varnex-levels";
}

LevelToolRunner::Run LevelToolRunner::Start(std::initializer_list<std::string> arguments) {
    std::string command = Path().string();
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (pipe != nullptr && std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        // Lines longer than the buffer arrive in pieces, and appending joins them again.
        run.output += buffer.data();
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    // A pipe that did not open leaves -1, which does not count as a normal exit, so the run
    // reports -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace TestSupport
