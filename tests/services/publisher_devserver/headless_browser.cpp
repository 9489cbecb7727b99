/*
 * Runs Chromium as a child process and hands back what it produced. Find picks the executable, and
 * DumpDom and Screenshot turn their arguments into command-line switches for Run, which does the
 * shared work: it sets up a scratch folder, redirects the streams into files there, spawns the
 * browser in its own process group and waits with a deadline. A run yields text only if the
 * browser exits by itself with status 0; otherwise the caller gets nothing and a reason.
 */
#include "services/publisher_devserver/headless_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/engine/scratch_folder.h"

// POSIX leaves it to the program to declare this variable; Run passes it on so that the browser
// inherits the test's environment.
extern char** environ;

namespace TestSupport {
namespace {

using namespace std::chrono_literals;

// Two runs of a test stay inside the test time-out.
constexpr auto kTimeLimit = 45s;

bool IsExecutable(const std::filesystem::path& path) {
    // The directory check is needed because access grants X_OK on a folder that may be searched.
    return !path.empty() && access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path);
}

// Tries the folders from left to right: with "/usr/bin:/bin" it looks at /usr/bin/chromium first
// and at /bin/chromium only if that is not executable.
std::optional<std::filesystem::path> OnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const auto candidate = std::filesystem::path(folders.substr(0, colon)) / name;
        if (IsExecutable(candidate)) {
            return candidate;
        }
        folders = colon == std::string_view::npos ? "" : folders.substr(colon + 1);
    }
    return std::nullopt;
}

// A file that cannot be opened reads as empty text, not as an error.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits for `pid` up to the time limit; past it the browser's whole process group is ended.
std::optional<int> WaitWithin(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 for as long as the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            // The negative id addresses the process group, which exists because Run makes the
            // child its leader. The waitpid after it collects the killed child, which would
            // otherwise remain as a zombie.
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(20ms);
    }
    return status;
}

}  // namespace

std::optional<HeadlessBrowser> HeadlessBrowser::Find() {
    // A named executable is final: if the variable is set but unusable, the result is nothing and
    // PATH is not tried.
    if (const char* named = std::getenv(ExecutableVariable); named != nullptr && *named != '\0') {
        return IsExecutable(named) ? std::optional(HeadlessBrowser(named)) : std::nullopt;
    }
    const auto found = OnPath("chromium");
    return found ? std::optional(HeadlessBrowser(*found)) : std::nullopt;
}

std::optional<std::string> HeadlessBrowser::DumpDom(const std::string& url, int virtualMilliseconds,
                                                    std::string& error) const {
    return Run({"--virtual-time-budget=" + std::to_string(virtualMilliseconds), "--dump-dom", url}, error);
}

bool HeadlessBrowser::Screenshot(const std::string& url, int virtualMilliseconds, int width, int height,
                                 const std::filesystem::path& png, std::string& error) const {
    // An old picture at this path would pass the existence check below even if this run wrote
    // none.
    std::filesystem::remove(png);
    const auto ran = Run({"--virtual-time-budget=" + std::to_string(virtualMilliseconds),
                          "--window-size=" + std::to_string(width) + "," + std::to_string(height),
                          "--screenshot=" + png.string(), url},
                         error);
    if (ran && !std::filesystem::exists(png)) {
        error = "the browser wrote no screenshot";
        return false;
    }
    return ran.has_value();
}

std::optional<std::string> HeadlessBrowser::Run(std::vector<std::string> arguments,
                                                std::string& error) const {
    const Engine::ScratchFolder scratch("varnex-browser");
    if (scratch.Path().empty()) {
        error = "no scratch folder for the browser";
        return std::nullopt;
    }
    std::vector<std::string> command = {_executable.string(),
                                        "--headless",
                                        "--disable-gpu",
                                        "--disable-quic",
                                        "--no-first-run",
                                        "--disable-background-networking",
                                        "--disable-component-update",
                                        "--disable-sync",
                                        "--user-data-dir=" + (scratch.Path() / "profile").string()};
    // The browser's sandbox refuses to start as root; anyone else keeps it.
    if (geteuid() == 0) {
        command.emplace_back("--no-sandbox");
    }
    // The caller's arguments go last, so the address ends the command line.
    command.insert(command.end(), arguments.begin(), arguments.end());
    // These pointers refer to the strings in command, which must not change or go away before the
    // spawn.
    std::vector<char*> argv;
    for (auto& argument : command) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const auto output = scratch.Path() / "output";
    const auto messages = scratch.Path() / "messages";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Files need no reader while the browser runs. A pipe that nobody drains would fill up and
    // block it until the deadline.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group numbered by its own pid. The test process
    // stays outside it and survives the kill in WaitWithin.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    // posix_spawn does not search PATH, and it returns its error number directly.
    const int spawned = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        error = "cannot start " + _executable.string();
        return std::nullopt;
    }
    const auto status = WaitWithin(pid);
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        const std::string said = ReadAll(messages);
        // Keeps the last 2000 bytes: a log of 5000 is cut at 3000, a shorter one stays whole. The
        // size test prevents an unsigned wrap-around.
        error = _executable.string() + (status ? " failed" : " outlasted its time limit") +
                "; its last messages: " + said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
        return std::nullopt;
    }
    return ReadAll(output);
}

}  // namespace TestSupport
