#include "platform/desktop/gl_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/log_capture.h"

namespace Desktop {
namespace {

// The display is connected on another thread while the start does other work; the window opened
// afterwards uses that connection, and a machine with no display gets the one message that says
// what to do, from whichever thread found out.
TEST(GlWindowTest, ConnectsToTheDisplayMeanwhileOrSaysWhyNot) {
    const struct {
        const char* driver;
        bool connects;
    } table[] = {{"no-such-video-driver", false}, {"offscreen", true}};
    for (const auto& row : table) {
        setenv("SDL_VIDEODRIVER", row.driver, 1);
        TestSupport::LogCapture log;
        GlWindow::StartConnectingDisplay();
        GlWindow::StartConnectingDisplay();
        ASSERT_EQ(GlWindow::ConnectDisplay(), row.connects) << row.driver;
        EXPECT_EQ(log.Contains("no display available"), !row.connects) << row.driver;
        const std::unique_ptr<GlWindow> window = GlWindow::Open({32, 32, false, "window test"});
        EXPECT_EQ(window != nullptr, row.connects) << row.driver;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

}  // namespace
}  // namespace Desktop
