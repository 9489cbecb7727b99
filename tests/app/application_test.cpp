/*
 * Runs the whole application without a window and checks its exit code together with what it
 * logged. A run that plays its frames answers 0, while settings that cannot be read or an unknown
 * scene name end the start with 1 and a logged reason. The tests share a fixture that gives each
 * one a temporary data folder named after the test.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/log_capture.h"

namespace Varnex {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dataDirectory =
            std::filesystem::temp_directory_path() /
            ("varnex-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short leaves its folder behind, so it is cleared before the test as
        // well as after it.
        std::filesystem::remove_all(_dataDirectory);
    }
    void TearDown() override { std::filesystem::remove_all(_dataDirectory); }

    LaunchOptions Headless() const {
        LaunchOptions options;
        options.headless = true;
        options.dataDirectory = _dataDirectory;
        return options;
    }

    std::filesystem::path _dataDirectory;
};

TEST_F(ApplicationTest, HeadlessDemoPicksATileAndPressesItsButton) {
    TestSupport::LogCapture log;
    LaunchOptions options = Headless();
    options.scene = "demo";
    options.frames = 90;
    EXPECT_EQ(Application(options).Run(), 0);
    EXPECT_TRUE(log.Contains("Demo: the ray from the screen centre hits Tile Star"));
    EXPECT_TRUE(log.Contains("Demo: button pressed 1 time(s)"));
    EXPECT_TRUE(log.Contains("Varnex: 90 frames"));
}

TEST_F(ApplicationTest, UnreadableSettingsStopTheStartWithAReason) {
    TestSupport::LogCapture log;
    LaunchOptions options = Headless();
    // SetUp has removed the folder and the test writes nothing into it, so there is no such file
    // to read.
    options.settingsFile = _dataDirectory / "missing.json";
    EXPECT_EQ(Application(options).Run(), 1);
    EXPECT_TRUE(log.Contains("the deployment settings cannot be read"));
}

TEST_F(ApplicationTest, UnknownSceneStopsTheStartWithAReason) {
    TestSupport::LogCapture log;
    LaunchOptions options = Headless();
    options.scene = "nowhere";
    EXPECT_EQ(Application(options).Run(), 1);
    EXPECT_TRUE(log.Contains("there is no scene called nowhere"));
}

}  // namespace
}  // namespace Varnex
