#pragma once

#include <filesystem>
#include <vector>

namespace VarnexTools {

// One level's point on the difficulty curve.
struct CurvePoint {
    int levelId = 0;
    double solverWonPercent = 0.0;
    double botWonPercent = 0.0;
};

// Draws the difficulty curve into a PNG with gnuplot (Debian's gnuplot-nox): the points go to a data
// file and the drawing commands to a script in a fresh temporary folder, and gnuplot is started with
// a fixed argument vector, never through a shell, so no file name can be read as a command.
class CurvePlot final {
  public:
    // False, with the reason on standard error, when gnuplot is missing or fails.
    static bool Write(const std::vector<CurvePoint>& points, const std::filesystem::path& png);

  private:
    static std::string Script(const std::filesystem::path& data, const std::filesystem::path& png);
    static bool RunGnuplot(const std::filesystem::path& script);
};

}  // namespace VarnexTools
