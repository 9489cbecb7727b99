#include "platform/desktop/shader_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/desktop/desktop_runtime.h"
#include "platform/desktop/gl_window.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

constexpr const char* kVertex =
    "layout(location = 0) in vec2 aPosition;\n"
    "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n";
constexpr const char* kFragment =
    "uniform vec4 uColor;\nout vec4 colour;\n"
    "void main() { colour = uColor; }\n";

// Programs are built by the driver only when something asks for them, so none of it happens on
// the way to the first frame unless that frame draws with them.
class ShaderProgramTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(ShaderProgramTest, IsBuiltOnFirstUseOrWhenTheWaitingAreBuilt) {
    const std::unique_ptr<GlWindow> window = GlWindow::Open({64, 64, false, "shader test"});
    ASSERT_NE(window, nullptr);
    enum class Then { Use, Uniform, BuildWaiting, Destroy };
    for (const Then then : {Then::Use, Then::Uniform, Then::BuildWaiting, Then::Destroy}) {
        std::optional<ShaderProgram> program(std::in_place, "test", kVertex, kFragment);
        ASSERT_EQ(ShaderProgram::Waiting(), 1);
        switch (then) {
            case Then::Use:
                program->Use();
                break;
            case Then::Uniform:
                EXPECT_GE(program->Uniform("uColor"), 0);
                break;
            case Then::BuildWaiting:
                ShaderProgram::BuildWaiting();
                break;
            case Then::Destroy:
                program.reset();
                break;
        }
        EXPECT_EQ(ShaderProgram::Waiting(), 0) << static_cast<int>(then);
        if (program) {
            program->Use();
            program->Set("uColor", glm::vec4(1.0f));
            GLint current = 0;
            glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &current);
            EXPECT_NE(current, 0);
        }
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

GLint BoundVertexStage(ShaderProgram& program) {
    program.Use();
    GLint pipeline = 0;
    glGetIntegerv(GL_PROGRAM_PIPELINE_BINDING, &pipeline);
    GLint stage = 0;
    glGetProgramPipelineiv(static_cast<GLuint>(pipeline), GL_VERTEX_SHADER, &stage);
    return stage;
}

// The driver builds machine code for each vertex stage it draws with, so programs alike in their
// vertices must draw with one; it lives as long as any of them does.
TEST_F(ShaderProgramTest, ProgramsWithOneVertexSourceShareItsStageWhileAnyOfThemLives) {
    const std::unique_ptr<GlWindow> window = GlWindow::Open({64, 64, false, "shader test"});
    ASSERT_NE(window, nullptr);
    constexpr const char* kOtherVertex = "void main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
    std::optional<ShaderProgram> first(std::in_place, "first", kVertex, kFragment);
    std::optional<ShaderProgram> second(std::in_place, "second", kVertex,
                                        "out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n");
    ShaderProgram other("other", kOtherVertex, kFragment);
    const GLint shared = BoundVertexStage(*first);
    EXPECT_EQ(BoundVertexStage(*second), shared);
    EXPECT_NE(BoundVertexStage(other), shared);
    first.reset();
    EXPECT_EQ(BoundVertexStage(*second), shared);
    EXPECT_TRUE(glIsProgram(static_cast<GLuint>(shared)));
    glBindProgramPipeline(0);
    second.reset();
    EXPECT_FALSE(glIsProgram(static_cast<GLuint>(shared)));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A screen of interface only (the loading screen) leaves the board's program for the frame after
// the first, which builds it before any screen can show the board.
TEST_F(ShaderProgramTest, TheRuntimeBuildsWhatTheFirstFrameDidNotDrawWithAfterIt) {
    Engine::World world;
    Engine::GameObject& canvas = world.CreateUIObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    world.CreateUIObject("Image", &canvas.GetTransform()).AddComponent<Engine::Image>();
    DesktopRuntime runtime;
    DesktopOptions options;
    options.windowWidth = 64;
    options.windowHeight = 64;
    options.vsync = false;
    ASSERT_TRUE(runtime.Open(world, options));
    EXPECT_GT(ShaderProgram::Waiting(), 0) << "nothing is built before it is drawn with";
    ASSERT_TRUE(runtime.Frame(world, 1.0f / 60.0f, false));
    const int afterFirst = ShaderProgram::Waiting();
    EXPECT_GT(afterFirst, 0) << "the first frame draws no board";
    ASSERT_TRUE(runtime.Frame(world, 1.0f / 60.0f, false));
    EXPECT_EQ(ShaderProgram::Waiting(), 0);
    EXPECT_EQ(runtime.Close(), 0);
}

}  // namespace
}  // namespace Desktop
