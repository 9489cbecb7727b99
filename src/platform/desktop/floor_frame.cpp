#include "platform/desktop/floor_frame.h"

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/desktop/frame_statistics.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/render_target.h"
#include "platform/desktop/shader_program.h"

namespace Desktop {
namespace {

// Any program that draws with a shader loads the driver's shader compiler; in software that is
// tens of megabytes, paid once, whatever the program draws afterwards. One small triangle, drawn
// once, pays it.
void DrawOneShadedTriangle() {
    ShaderProgram program(
        "floor triangle",
        "void main() {\n"
        "    gl_Position = vec4(float(gl_VertexID & 1), float(gl_VertexID >> 1), 0.0, 1.0);\n"
        "}\n",
        "out vec4 colour;\n"
        "void main() { colour = vec4(1.0); }\n");
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    program.Use();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glFinish();
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
}

}  // namespace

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
    RenderTarget frame;
    const auto drawFrames = [&] {
        for (int index = 0; index < frames; ++index) {
            const auto start = std::chrono::steady_clock::now();
            DrawFloorFrame(frame, window->DrawableSize());
            window->Swap();
            glFinish();
            times.Add(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    };
    drawFrames();
    const glm::ivec2 drawable = window->DrawableSize();
    char line[160];
    std::snprintf(
        line, sizeof(line), "bare floor: %d frames at %dx%d: mean %.2f ms, p99 %.2f ms, peak RSS %.0f MB",
        times.Count(), drawable.x, drawable.y, times.Mean(), times.Percentile(0.99), PeakResidentMegabytes());
    std::cout << line << std::endl;
    // The peak only grows, so the figure with the shader compiler loaded comes second.
    frame.Bind();
    DrawOneShadedTriangle();
    drawFrames();
    std::snprintf(line, sizeof(line), "bare floor after one shaded triangle: peak RSS %.0f MB",
                  PeakResidentMegabytes());
    std::cout << line << std::endl;
    return 0;
}

}  // namespace Desktop
