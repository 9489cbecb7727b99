#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// Runs the built varnex-levels with these arguments (each quoted for the shell) and keeps its exit
// status and everything it wrote, standard error included.
class LevelToolRunner final {
  public:
    struct Run {
        int status = -1;
        std::string output;
    };

    // The tool in the build folder, next to the test executables' folder.
    static std::filesystem::path Path();
    static bool IsBuilt() { return std::filesystem::exists(Path()); }
    static Run Start(std::initializer_list<std::string> arguments);
};

}  // namespace TestSupport
