#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Headless Chromium for tests that look at a page as a browser draws it: the executable named by
// $VARNEX_CHROMIUM, else "chromium" on PATH. Every run gets a fresh profile folder, fetches nothing
// beyond the page, and is ended with its children when it outlasts the time limit.
class HeadlessBrowser final {
  public:
    static constexpr const char* ExecutableVariable = "VARNEX_CHROMIUM";

    // Nothing when neither names an executable.
    static std::optional<HeadlessBrowser> Find();

    // The DOM once the page's scripts have run for `virtualMilliseconds` of the browser's virtual
    // time; nothing, with the reason in `error`, when the browser fails.
    std::optional<std::string> DumpDom(const std::string& url, int virtualMilliseconds,
                                       std::string& error) const;
    // A PNG of a `width` × `height` window at the same moment; false, with the reason, on failure.
    bool Screenshot(const std::string& url, int virtualMilliseconds, int width, int height,
                    const std::filesystem::path& png, std::string& error) const;

    const std::filesystem::path& Executable() const { return _executable; }

  private:
    explicit HeadlessBrowser(std::filesystem::path executable) : _executable(std::move(executable)) {}

    // What the browser wrote to its output, or nothing with the reason.
    std::optional<std::string> Run(std::vector<std::string> arguments, std::string& error) const;

    std::filesystem::path _executable;
};

}  // namespace TestSupport
