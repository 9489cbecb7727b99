#include "platform/desktop/floor_frame.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/desktop/frame_statistics.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/render_target.h"

namespace Desktop {

void DrawFloorFrame(RenderTarget& frame, glm::ivec2 size) {
    frame.Resize(size);
    frame.Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    frame.PresentTo(size);
}

int RunBareFloor(glm::ivec2 size, int frames) {
    std::unique_ptr<GlWindow> window = GlWindow::Open({size.x, size.y, false, "Varnex Tiles floor"});
    if (!window) {
        return 1;
    }
    FrameStatistics times;
    {
        RenderTarget frame;
        for (int index = 0; index < frames; ++index) {
            const auto start = std::chrono::steady_clock::now();
            DrawFloorFrame(frame, window->DrawableSize());
            window->Swap();
            glFinish();
            times.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    const glm::ivec2 drawable = window->DrawableSize();
    char line[160];
    std::snprintf(
        line, sizeof(line), "bare floor: %d frames at %dx%d: mean %.2f ms, p99 %.2f ms, peak RSS %.0f MB",
        times.Count(), drawable.x, drawable.y, times.Mean(), times.Percentile(0.99), PeakResidentMegabytes());
    std::cout << line << std::endl;
    return 0;
}

}  // namespace Desktop
