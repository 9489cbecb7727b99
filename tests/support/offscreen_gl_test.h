#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/desktop/gl_window.h"

namespace TestSupport {

// A test with a small window of its own drawn through SDL's offscreen driver, so its GL context is
// current whether or not the machine has a display.
class OffscreenGlTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        _window = Desktop::GlWindow::Open({64, 64, false, "offscreen test"});
        // A failure here means no OpenGL 3.3 context: that must fail CI, not pass it blank.
        ASSERT_NE(_window, nullptr);
    }

  private:
    std::unique_ptr<Desktop::GlWindow> _window;
};

}  // namespace TestSupport
