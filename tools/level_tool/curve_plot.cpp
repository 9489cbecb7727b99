/*
 * Writes the curve's points to a data file, builds a gnuplot script that draws them, and runs
 * gnuplot on it. Each data line has four columns: level, solver share, bot share and the bot's
 * local mean. The script refers to these columns by number, so the two must change together.
 */
#include "curve_plot.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/engine/scratch_folder.h"
#include "player_bot.h"

// POSIX leaves this declaration to the program; it passes the parent's environment on to gnuplot.
extern char** environ;

namespace VarnexTools {
namespace {

// A path as a gnuplot single-quoted string, in which only the quote itself needs doubling.
std::string Quoted(const std::filesystem::path& path) {
    // For example, a file named it's.png becomes 'it''s.png'.
    std::string quoted = "'";
    for (const char c : path.string()) {
        quoted += c == '\'' ? std::string("''") : std::string(1, c);
    }
    return quoted + "'";
}

// The bot's mean over the levels around one: a hundred deals leave each level's share a few points
// off its true value either way, and the mean shows where the curve is going.
double TrendAt(const std::vector<CurvePoint>& points, std::size_t i) {
    // Five levels on each side plus the level itself make the 11 named in the plot's legend, which
    // must change with this number.
    constexpr std::size_t Reach = 5;
    // The index is unsigned, so subtracting first would wrap near the start. At the ends the
    // window shrinks: index 2 of 20 averages indexes 0 to 7, eight points.
    const std::size_t first = i >= Reach ? i - Reach : 0;
    const std::size_t last = std::min(points.size() - 1, i + Reach);
    double sum = 0.0;
    for (std::size_t j = first; j <= last; ++j) {
        sum += points[j].botWonPercent;
    }
    return sum / static_cast<double>(last - first + 1);
}

}  // namespace

bool CurvePlot::Write(const std::vector<CurvePoint>& points, const std::filesystem::path& png) {
    const Engine::ScratchFolder scratch("varnex-curve");
    if (scratch.Path().empty()) {
        std::cerr << "varnex-levels: no temporary folder for the plot\n";
        return false;
    }
    const std::filesystem::path data = scratch.Path() / "curve.dat";
    const std::filesystem::path script = scratch.Path() / "curve.gp";
    {
        // The block closes the stream before gnuplot starts; otherwise the last points could still
        // sit in its buffer.
        std::ofstream out(data);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Players count levels from 1.
            out << points[i].levelId + 1 << ' ' << points[i].solverWonPercent << ' '
                << points[i].botWonPercent << ' ' << TrendAt(points, i) << '\n';
        }
        std::ofstream(script) << Script(data, png);
    }
    // The scratch folder object is still alive here, so both files exist while gnuplot reads them.
    return RunGnuplot(script);
}

std::string CurvePlot::Script(const std::filesystem::path& data, const std::filesystem::path& png) {
    std::ostringstream script;
    // The range up to 105 keeps a curve at 100 percent clear of the top edge. An empty file name
    // in the plot command means the same data file again, and a backslash at a line's end
    // continues the command.
    script
        << "set terminal pngcairo size 1200,600 font 'Sans,11'\n"
        << "set output " << Quoted(png) << "\n"
        << "set title 'Difficulty curve: deals won without tools, per level'\n"
        << "set xlabel 'level'\n"
        << "set ylabel 'deals won (%)'\n"
        << "set yrange [0:105]\n"
        << "set ytics 0,10,100\n"
        << "set xrange [1:*]\n"
        << "set grid\n"
        << "set key bottom left box opaque\n"
        << "plot " << Quoted(data)
        << " using 1:2 with lines linewidth 2 linecolor rgb '#2e7d32' title 'solver (sees every tile)', \\\n"
        << "     '' using 1:3 with linespoints linewidth 2 pointtype 7 pointsize 0.5 linecolor rgb '#1565c0' "
           "title 'player-like bot (sees what a player sees, looks "
        << PlayerBot::LookAhead << " picks ahead)', \\\n"
        << "     '' using 1:4 with lines linewidth 3 dashtype 2 linecolor rgb '#e65100' "
           "title 'bot, mean of the 11 levels around each'\n";
    return script.str();
}

bool CurvePlot::RunGnuplot(const std::filesystem::path& script) {
    // The argument vector needs writable, null-terminated text, so both strings are local
    // variables that live until the call returns.
    std::string program = "gnuplot";
    std::string scriptArgument = script.string();
    char* arguments[] = {program.data(), scriptArgument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        std::cerr << "varnex-levels: gnuplot does not start (install gnuplot-nox); no plot written\n";
        return false;
    }
    int status = 0;
    // The order of the tests matters: status is set only if waitpid returned the child, and an
    // exit code exists only if the child ended normally. A child killed by a signal counts as
    // failed, and so does one that exits with an error because the program was not found.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "varnex-levels: gnuplot failed; no plot written\n";
        return false;
    }
    return true;
}

}  // namespace VarnexTools
