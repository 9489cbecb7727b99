#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/desktop/desktop_runtime.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/renderer.h"
#include "platform/desktop/sdl_image_codec.h"
#include "platform/engine/camera.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_mask.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/text_measurer.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

constexpr int kSize = 200;
const Engine::Color kBackground = Engine::Color::FromBytes(40, 40, 40);
const Engine::Color kTileColor = Engine::Color::FromBytes(255, 30, 30);
const Engine::Color kImageColor = Engine::Color::FromBytes(20, 60, 255);

// CI has no display and no sound card: the runtime must draw through SDL's offscreen driver.
class RenderTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // A camera looking straight down at the board, six world units across the frame (world x 0 is
    // its middle column), clearing to the background.
    static void AddCamera(Engine::World& world) {
        Engine::GameObject& cameraObject = world.CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
        cameraObject.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        camera.SetOrthographicSize(3.0f);
        camera.SetClearColor(kBackground);
    }

    // A camera looking straight down at a tile left of centre (world x -1.5 is pixel 50 of 200),
    // a blue square in the top-right corner and a white text line along the bottom.
    static void BuildScene(Engine::World& world) {
        AddCamera(world);

        Engine::GameObject& tile = world.CreateObject("Tile");
        tile.GetTransform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
        tile.GetTransform().SetLocalScale(Engine::Vector3(1.5f));
        auto material = std::make_shared<Engine::Material>();
        material->SetBaseColor(kTileColor);
        tile.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);

        Engine::GameObject& canvas = world.CreateUIObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& image = world.CreateUIObject("Image", &canvas.GetTransform());
        image.GetRectTransform()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        image.GetRectTransform()->SetSizeDelta({40.0f, 40.0f});
        image.GetRectTransform()->SetAnchoredPosition({-30.0f, -30.0f});
        image.AddComponent<Engine::Image>().SetColor(kImageColor);
        Engine::GameObject& label = world.CreateUIObject("Text", &canvas.GetTransform());
        label.GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        label.GetRectTransform()->SetSizeDelta({0.0f, 40.0f});
        label.GetRectTransform()->SetAnchoredPosition({0.0f, 25.0f});
        auto& text = label.AddComponent<Engine::Text>();
        text.SetText("方块 Tiles");
        text.SetFontSize(28.0f);
        text.SetAlignment(Engine::TextAlignment::MiddleCenter);
        text.SetColor(Engine::Color::White());
    }

    // A square element of the overlay canvas, its centre `centre` pixels from the bottom-left.
    static Engine::GameObject& Square(Engine::World& world, Engine::Transform& parent, Engine::Vector2 centre,
                                      float size) {
        Engine::GameObject& object = world.CreateUIObject("Square", &parent);
        object.GetRectTransform()->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        object.GetRectTransform()->SetSizeDelta({size, size});
        object.GetRectTransform()->SetAnchoredPosition(centre);
        return object;
    }

    // Renders `frames` frames of the world and reads the screenshot back.
    static Engine::PixelImage Render(Engine::World& world, int frames, bool boardCache) {
        const auto file = std::filesystem::temp_directory_path() /
                          ("varnex_render_test_" + std::to_string(::getpid()) + ".png");
        DesktopOptions options;
        options.windowWidth = kSize;
        options.windowHeight = kSize;
        options.frames = frames;
        options.screenshot = file;
        options.boardCache = boardCache;
        options.vsync = false;
        // A failure here means no OpenGL 3.3 context: that must fail CI, not pass it blank.
        EXPECT_EQ(DesktopRuntime().Run(world, options), 0);
        std::ifstream stream(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
        std::filesystem::remove(file);
        return SdlImageCodec().Decode(bytes).value_or(Engine::PixelImage{});
    }

    // The pixel at x from the left and y from the top.
    static Engine::Color At(const Engine::PixelImage& image, int x, int y) {
        const auto at = static_cast<std::size_t>(y * image.width + x) * 4;
        return Engine::Color::FromBytes(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
    }

    static void ExpectNear(const Engine::Color& actual, const Engine::Color& expected, float tolerance,
                           const char* where) {
        EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
        EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
        EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    }
};

TEST_F(RenderTest, DrawsTileImageAndTextOverTheBackground) {
    Engine::World world;
    BuildScene(world);
    const Engine::PixelImage frame = Render(world, 2, true);
    ASSERT_EQ(frame.width, kSize);
    ASSERT_EQ(frame.height, kSize);

    // The lit tile face keeps its hue; its corners are rounded away, showing the background.
    ExpectNear(At(frame, 67, 100), kTileColor, 0.15f, "tile centre");
    ExpectNear(At(frame, 43, 76), kBackground, 0.01f, "tile's cut corner");
    ExpectNear(At(frame, 48, 100), kTileColor, 0.25f, "tile's left edge");
    ExpectNear(At(frame, 170, 30), kImageColor, 0.01f, "image");
    ExpectNear(At(frame, 150, 100), kBackground, 0.01f, "empty board");
    ExpectNear(At(frame, 5, 5), kBackground, 0.01f, "corner");

    int inked = 0;
    for (int y = 160; y < 190; ++y) {
        for (int x = 40; x < 160; ++x) {
            inked += At(frame, x, y).r > 0.6f ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 150) << "the text line draws";
}

TEST_F(RenderTest, ImagesShowTheirFillClipGroupAlphaAndRoundedCorners) {
    Engine::World world;
    Engine::GameObject& root = world.CreateUIObject("Canvas");
    root.AddComponent<Engine::Canvas>();
    Engine::Transform& canvas = root.GetTransform();
    auto& half = Square(world, canvas, {50.0f, 50.0f}, 80.0f).AddComponent<Engine::Image>();
    half.SetFillAmount(0.5f);
    Engine::GameObject& viewport = Square(world, canvas, {150.0f, 150.0f}, 60.0f);
    viewport.AddComponent<Engine::RectMask>();
    Square(world, viewport.GetTransform(), {30.0f, 30.0f}, 120.0f)
        .AddComponent<Engine::Image>()
        .SetColor(kTileColor);
    Engine::GameObject& faded = Square(world, canvas, {150.0f, 50.0f}, 60.0f);
    faded.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    faded.AddComponent<Engine::Image>().SetColor(Engine::Color::FromBytes(0, 255, 0));
    // Half transparent, so a pixel drawn twice or not at all where the inside meets the rim shows.
    auto& rounded = Square(world, canvas, {50.0f, 150.0f}, 60.0f).AddComponent<Engine::Image>();
    rounded.SetColor({kImageColor.r, kImageColor.g, kImageColor.b, 0.5f});
    rounded.SetCornerRadius(20.0f);

    const Engine::PixelImage frame = Render(world, 1, true);
    ASSERT_EQ(frame.width, kSize);
    const Engine::Color black = Engine::Color::Black();
    // Pixels are read from the top: y = 200 - height above the bottom.
    ExpectNear(At(frame, 30, 150), Engine::Color::White(), 0.01f, "filled half");
    ExpectNear(At(frame, 70, 150), black, 0.01f, "unfilled half");
    ExpectNear(At(frame, 150, 50), kTileColor, 0.01f, "inside the mask");
    ExpectNear(At(frame, 100, 50), black, 0.01f, "clipped by the mask");
    ExpectNear(At(frame, 150, 150), Engine::Color{0.0f, 0.5f, 0.0f, 1.0f}, 0.02f, "half-transparent group");
    const Engine::Color halfImage{kImageColor.r * 0.5f, kImageColor.g * 0.5f, kImageColor.b * 0.5f, 1.0f};
    ExpectNear(At(frame, 50, 50), halfImage, 0.01f, "rounded image's middle");
    ExpectNear(At(frame, 22, 22), black, 0.01f, "rounded image's corner");
    ExpectNear(At(frame, 50, 20), halfImage, 0.01f, "rounded image's straight edge");
    ExpectNear(At(frame, 26, 26), halfImage, 0.01f, "just inside the rounded image's arc");
}

// Opaque plain colour is drawn without blending: it must hide what lies under it, keep its soft
// rounded rim blended, and leave blending on for the translucent layers drawn over it.
TEST_F(RenderTest, AnOpaquePanelHidesWhatIsUnderItAndLaterLayersBlendOverIt) {
    Engine::World world;
    Engine::GameObject& root = world.CreateUIObject("Canvas");
    root.AddComponent<Engine::Canvas>();
    Engine::Transform& canvas = root.GetTransform();
    const Engine::Color green = Engine::Color::FromBytes(0, 255, 0);
    Square(world, canvas, {100.0f, 100.0f}, 200.0f)
        .AddComponent<Engine::Image>()
        .SetColor({kTileColor.r, kTileColor.g, kTileColor.b, 0.5f});
    auto& panel = Square(world, canvas, {100.0f, 100.0f}, 160.0f).AddComponent<Engine::Image>();
    panel.SetColor(kImageColor);
    panel.SetCornerRadius(30.0f);
    Square(world, canvas, {60.0f, 100.0f}, 40.0f)
        .AddComponent<Engine::Image>()
        .SetColor({green.r, green.g, green.b, 0.5f});
    Square(world, canvas, {140.0f, 100.0f}, 40.0f).AddComponent<Engine::Image>().SetColor(green);

    const Engine::PixelImage frame = Render(world, 1, true);
    ASSERT_EQ(frame.width, kSize);
    const Engine::Color halfTile{kTileColor.r * 0.5f, kTileColor.g * 0.5f, kTileColor.b * 0.5f, 1.0f};
    ExpectNear(At(frame, 5, 5), halfTile, 0.01f, "the translucent layer outside the panel");
    ExpectNear(At(frame, 100, 30), kImageColor, 0.01f, "the panel over the translucent layer");
    ExpectNear(At(frame, 22, 22), halfTile, 0.01f, "outside the panel's rounded corner");
    const Engine::Color blended{kImageColor.r * 0.5f, 0.5f + kImageColor.g * 0.5f, kImageColor.b * 0.5f,
                                1.0f};
    ExpectNear(At(frame, 60, 100), blended, 0.01f, "a translucent square over the panel");
    ExpectNear(At(frame, 140, 100), green, 0.01f, "an opaque square over the panel");
}

// A screen fading over nothing but the board's colour fades as one picture, its layers not showing
// through one another; with a mesh on the board, each layer fades on its own over what is under it.
TEST_F(RenderTest, AScreenFadingOverAnEmptyBoardFadesAsOnePicture) {
    const auto render = [](bool tileOnBoard) {
        Engine::World world;
        AddCamera(world);
        if (tileOnBoard) {
            Engine::GameObject& tile = world.CreateObject("Tile");
            tile.GetTransform().SetLocalPosition({-2.0f, 0.0f, 0.0f});
            tile.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile);
        }
        Engine::GameObject& root = world.CreateUIObject("Screen");
        root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
        Square(world, root.GetTransform(), {100.0f, 100.0f}, 200.0f)
            .AddComponent<Engine::Image>()
            .SetColor(kImageColor);
        Square(world, root.GetTransform(), {150.0f, 100.0f}, 40.0f)
            .AddComponent<Engine::Image>()
            .SetColor(kTileColor);
        return Render(world, 1, true);
    };
    const auto mix = [](const Engine::Color& a, const Engine::Color& b) {
        return Engine::Color{(a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, 1.0f};
    };
    const Engine::Color backdrop = mix(kImageColor, kBackground);
    for (const bool tileOnBoard : {false, true}) {
        const Engine::PixelImage frame = render(tileOnBoard);
        ASSERT_EQ(frame.width, kSize);
        const char* board = tileOnBoard ? "with a tile" : "empty";
        ExpectNear(At(frame, 150, 180), backdrop, 0.01f, board);
        ExpectNear(At(frame, 150, 100),
                   tileOnBoard ? mix(kTileColor, backdrop) : mix(kTileColor, kBackground), 0.01f, board);
    }
}

// Whatever moves, stops or disappears, the board image must never leave a stale tile behind.
TEST_F(RenderTest, BoardCacheGivesTheSameFrameAsRedrawingEverything) {
    const auto run = [](bool boardCache) {
        Engine::World world;
        BuildScene(world);
        Engine::Transform& tile = world.Find("Tile")->GetTransform();
        Engine::Tween::Move(tile, {1.5f, 0.0f, 1.0f}, 0.2f);
        Engine::GameObject& doomed = world.CreateObject("Doomed");
        doomed.GetTransform().SetLocalPosition({0.0f, 0.0f, -2.0f});
        doomed.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube);
        // A still tile the doomed cube partly hides: drawing again where the cube was must bring
        // it back, though most of it lies outside that region.
        Engine::GameObject& neighbour = world.CreateObject("Neighbour");
        neighbour.GetTransform().SetLocalPosition({0.7f, 0.0f, -2.0f});
        auto blue = std::make_shared<Engine::Material>();
        blue->SetBaseColor(kImageColor);
        neighbour.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, blue);
        // A tile shown partly under the neighbour once that is in the board image joins the image
        // on its own, and must stay under the neighbour there. (Settling, it is drawn over the
        // image, which is why the game shows nothing new under a still tile; a canvas added after
        // it joined has the last frame composed from the image afresh.)
        Engine::GameObject& under = world.CreateObject("Under");
        under.GetTransform().SetLocalPosition({1.2f, -0.5f, -2.0f});
        under.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile);
        under.SetActive(false);
        Engine::PixelImage first = Render(world, 6, boardCache);
        world.Destroy(doomed);
        world.GetScheduler().Delay(0.2f, [&under] { under.SetActive(true); });
        world.GetScheduler().Delay(
            0.3f, [&world] { world.CreateUIObject("Later").AddComponent<Engine::Canvas>(); });
        return std::make_pair(std::move(first), Render(world, 24, boardCache));
    };
    const auto [cachedMoving, cachedStill] = run(true);
    const auto [drawnMoving, drawnStill] = run(false);
    ASSERT_FALSE(cachedStill.rgba.empty());
    EXPECT_TRUE(cachedMoving.rgba == drawnMoving.rgba);
    EXPECT_TRUE(cachedStill.rgba == drawnStill.rgba);
    // And the tile really went: its old place shows the background.
    ExpectNear(At(cachedStill, 67, 100), kBackground, 0.01f, "the tile's old place");
}

// A tile's picture comes from the mipmap level its size on screen calls for: a picture of
// one-texel squares averages to grey on a small tile, and keeps its squares on one drawn about
// as large as the picture.
TEST_F(RenderTest, ATilePictureIsSampledAtTheLevelItsSizeOnScreenNeeds) {
    Engine::World world;
    AddCamera(world);
    auto squares = std::make_shared<Engine::PixelImage>();
    squares->width = squares->height = 128;
    for (int y = 0; y < squares->height; ++y) {
        for (int x = 0; x < squares->width; ++x) {
            const std::uint8_t value = (x + y) % 2 == 0 ? 255 : 0;
            squares->rgba.insert(squares->rgba.end(), {value, value, value, 255});
        }
    }
    auto material = std::make_shared<Engine::Material>();
    material->SetMainTexture(Engine::Sprite::FromPixels("squares", squares));
    // 10 pixels across, left of centre, and 133 pixels across, right of it.
    for (const auto& [x, scale] : {std::pair{-2.4f, 0.3f}, std::pair{0.6f, 4.0f}}) {
        Engine::GameObject& tile = world.CreateObject("Tile");
        tile.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        tile.GetTransform().SetLocalScale(Engine::Vector3(scale));
        tile.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);
    }
    const Engine::PixelImage frame = Render(world, 4, true);
    ASSERT_EQ(frame.width, kSize);

    const Engine::Color small = At(frame, 20, 100);
    EXPECT_NEAR(small.r, 0.47f, 0.1f) << "the small tile's picture is grey";
    float darkest = 1.0f;
    float lightest = 0.0f;
    for (int x = 100; x < 140; ++x) {
        darkest = std::min(darkest, At(frame, x, 100).r);
        lightest = std::max(lightest, At(frame, x, 100).r);
    }
    EXPECT_GT(lightest - darkest, 0.3f) << "the large tile's picture keeps its squares";
}

// A frame kept from the last and drawn again only where things changed (a tile flying, an element
// sliding under a text, a text growing and drawn scaled until it stops, a text rewritten, an
// element gone) must end as a frame drawn from nothing.
TEST_F(RenderTest, AKeptFrameEndsAsAFrameDrawnWhole) {
    Engine::World world;
    BuildScene(world);
    Engine::Tween::Move(world.Find("Tile")->GetTransform(), {1.5f, 0.0f, 1.0f}, 0.2f);
    Engine::Transform& canvas = world.Find("Canvas")->GetTransform();
    Engine::GameObject& growing = Square(world, canvas, {60.0f, 170.0f}, 80.0f);
    auto& grown = growing.AddComponent<Engine::Text>();
    grown.SetText("Grow");
    grown.SetFontSize(24.0f);
    grown.SetColor(Engine::Color::White());
    growing.GetTransform().SetLocalScale(Engine::Vector3(0.6f));
    Engine::Tween::Scale(growing.GetTransform(), 1.0f, 0.2f);
    Engine::GameObject& sliding = Square(world, canvas, {20.0f, 25.0f}, 30.0f);
    sliding.AddComponent<Engine::Image>().SetColor(kTileColor);
    Engine::Tween::To<float>(
        Engine::TweenTarget::Of(sliding), [] { return 20.0f; },
        [&sliding](float x) {
            sliding.GetRectTransform()->SetAnchoredPosition({x, 25.0f});
        },
        180.0f, 0.3f);
    Engine::GameObject& doomed = Square(world, canvas, {100.0f, 120.0f}, 30.0f);
    doomed.AddComponent<Engine::Image>().SetColor(kImageColor);
    // One change at a time, once the moves are over, so each is redrawn on its own.
    world.GetScheduler().Delay(0.4f, [&world, &doomed] { world.Destroy(doomed); });
    world.GetScheduler().Delay(
        0.5f, [&world] { world.Find("Text")->GetComponent<Engine::Text>()->SetText("Tiles 方块"); });
    const Engine::PixelImage kept = Render(world, 40, true);
    const Engine::PixelImage whole = Render(world, 1, true);
    ASSERT_FALSE(kept.rgba.empty());
    EXPECT_TRUE(kept.rgba == whole.rgba);
    ExpectNear(At(kept, 100, 80), kBackground, 0.01f, "where the removed element was");
}

// The window must show exactly the frame that screenshots read, upright, and opaque: a compositing
// desktop would show any alpha below one as a see-through board.
// Under a full-screen cover (a menu) the pictures of meshes waiting out of sight, like the tiles a
// pool keeps for the next level, are readied two a frame, and only the cover shows. While the
// board shows, no picture is readied, as a new one would make the board image redraw whole.
TEST_F(RenderTest, UnderACoverTheBoardIsReadiedAndOnlyTheCoverShows) {
    Engine::World world;
    BuildScene(world);
    for (const std::uint8_t red : {10, 20, 30}) {
        std::vector<std::uint8_t> rgba;
        for (int pixel = 0; pixel < 8 * 8; ++pixel) {
            rgba.insert(rgba.end(), {red, 200, 40, 255});
        }
        auto material = std::make_shared<Engine::Material>();
        material->SetMainTexture(Engine::Sprite::FromPixels(
            "waiting", std::make_shared<const Engine::PixelImage>(8, 8, std::move(rgba))));
        Engine::GameObject& waiting = world.CreateObject("Waiting");
        waiting.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);
        waiting.SetActive(false);
    }
    const std::shared_ptr<const FontSet> fonts = FontSet::Open();
    ASSERT_NE(fonts, nullptr);
    world.Service<Engine::TextMeasurement>().SetMeasurer(std::make_unique<FontTextMeasurer>(fonts));
    const std::unique_ptr<GlWindow> window = GlWindow::Open({kSize, kSize, false, "render test"});
    ASSERT_NE(window, nullptr);
    world.SetScreen({kSize, kSize, 160.0f});
    Renderer renderer(fonts, true);
    const auto renderFrame = [&] {
        world.Tick(1.0f / 60.0f);
        renderer.Render(world, glm::ivec2(kSize));
        return renderer.Meshes().PictureGeneration();
    };
    const int start = renderFrame();
    EXPECT_EQ(renderFrame(), start) << "the board shows";

    Engine::GameObject& cover = world.CreateUIObject("Cover", &world.Find("Canvas")->GetTransform());
    cover.GetRectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    cover.GetRectTransform()->SetSizeDelta({0.0f, 0.0f});
    cover.AddComponent<Engine::Image>().SetColor(kImageColor);
    // The pictures are made in the background and put into the atlas as they come, at most two a
    // frame; the wait for them is bounded only so a fault ends the test rather than hangs it.
    int generation = start;
    for (int frame = 0; frame < 10000 && generation < start + 3; ++frame) {
        const int next = renderFrame();
        EXPECT_LE(next - generation, 2) << "frame " << frame;
        generation = next;
        std::this_thread::yield();
    }
    EXPECT_EQ(generation, start + 3);
    EXPECT_EQ(renderFrame(), start + 3);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int other = 0;
    for (std::size_t at = 0; at < pixels.size(); at += 4) {
        other += Engine::Color::FromBytes(pixels[at], pixels[at + 1], pixels[at + 2]) != kImageColor;
    }
    EXPECT_EQ(other, 0);
}

TEST_F(RenderTest, WindowShowsTheRenderedFrameOpaque) {
    const auto readBound = [] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kSize * kSize) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    Engine::World world;
    BuildScene(world);
    const std::shared_ptr<const FontSet> fonts = FontSet::Open();
    ASSERT_NE(fonts, nullptr);
    world.Service<Engine::TextMeasurement>().SetMeasurer(std::make_unique<FontTextMeasurer>(fonts));
    const std::unique_ptr<GlWindow> window = GlWindow::Open({kSize, kSize, false, "render test"});
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->DrawableSize(), glm::ivec2(kSize));
    world.SetScreen({kSize, kSize, 160.0f});
    world.Tick(1.0f / 60.0f);
    std::vector<std::uint8_t> frame;
    std::vector<std::uint8_t> shown;
    {
        Renderer renderer(fonts, true);
        renderer.Render(world, glm::ivec2(kSize));
        frame = readBound();
        renderer.Present(glm::ivec2(kSize));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        shown = readBound();
    }
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The frame keeps its top row first; the window, read through GL, its bottom row.
    const auto rowBytes = static_cast<std::size_t>(kSize) * 4;
    int differing = 0;
    int translucent = 0;
    for (std::size_t at = 0; at < frame.size(); at += 4) {
        const std::size_t mirrored = (frame.size() / rowBytes - 1 - at / rowBytes) * rowBytes + at % rowBytes;
        differing += frame[at] != shown[mirrored] || frame[at + 1] != shown[mirrored + 1] ||
                     frame[at + 2] != shown[mirrored + 2];
        translucent += shown[mirrored + 3] != 255;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(translucent, 0);
}

}  // namespace
}  // namespace Desktop
