/*
 * Checks how the default data directory is chosen from the environment. Each case sets or clears
 * XDG_DATA_HOME and HOME, asks for the directory and compares it with the expected path. The
 * variables belong to the whole process, so a scoped guard puts them back before the next case
 * runs.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/engine/preferences_store.h"

namespace {

// Sets or clears one environment variable for the test's lifetime and restores it afterwards.
class ScopedEnvironment final {
  public:
    // The name is kept as a pointer and used again in the destructor, so it must outlive the
    // guard, as a string literal does. The old value is copied before Apply changes the
    // environment.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* previous = std::getenv(name)) {
            _previous = previous;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(_previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(_name, value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

    const char* _name;
    // Empty when the variable was not set, which the destructor must tell apart from a variable
    // set to an empty text.
    std::optional<std::string> _previous;
};

TEST(PreferencesDataDirectoryTest, FollowsTheDataHomeOnlyWhenItIsAbsolute) {
    struct Case {
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string expected;
    };
    // Taken from the user database, the expected fallback when HOME is unset too.
    const std::string accountHome = getpwuid(getuid())->pw_dir;
    const Case cases[] = {
        {"/srv/data", "/home/ming", "/srv/data/varnex"},
        {std::nullopt, "/home/ming", "/home/ming/.local/share/varnex"},
        {"", "/home/ming", "/home/ming/.local/share/varnex"},
        {"relative/data", "/home/ming", "/home/ming/.local/share/varnex"},
        {std::nullopt, std::nullopt, accountHome + "/.local/share/varnex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        const ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedEnvironment home("HOME", c.home);
        EXPECT_EQ(Engine::DefaultDataDirectory(), std::filesystem::path(c.expected));
    }
}

}  // namespace
