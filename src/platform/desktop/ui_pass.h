#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/desktop/pixel_rect.h"
#include "platform/desktop/shader_program.h"
#include "platform/engine/ui/ui_draw_list.h"

namespace Desktop {

class GlTexture;
class TextTextureCache;
class TextureCache;

// Draws one canvas of the UI draw list over the frame: images as quads (plain colour or sprite,
// rounded corners with a one-pixel soft edge drawn by the shader, cut by their fill amount), text
// lines from cached textures, the caret of a focused input. Elements drawn the same way (plain,
// edged or with the same texture, within the same clip rectangle) go out in one draw call wherever
// nothing of another kind lies between them on screen.
class UiPass final {
  public:
    UiPass(TextureCache& sprites, TextTextureCache& texts);
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Draws within `bounds` of the frame, with the scissor test left on.
    void Draw(const Engine::UIDrawCanvas& canvas, glm::ivec2 frameSize, const PixelRect& bounds);
    // Where text drawn since the last call was drawn scaled, as it changed size: the next frame
    // must draw it again, crisp, even if nothing else changes there.
    std::vector<PixelRect> TakeScaledText() { return std::exchange(_scaledText, {}); }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;     // pixels from the element's centre, along its own axes
        glm::vec2 halfSize;  // half the element's size in pixels
        float radius;        // corner radius in pixels
        glm::vec4 color;     // premultiplied
    };
    // A rectangle on screen: corners bottom-left, top-left, top-right, bottom-right.
    struct Quad {
        std::array<glm::vec2, 4> corners;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{1.0f};
        float radius = 0.0f;
        float fill = 1.0f;
        glm::vec4 color{1.0f};
    };

    void AddImage(const Engine::UIDrawElement& element);
    void AddText(const Engine::UIDrawElement& element);
    // What a run of triangles needs of the shader.
    enum class Fill { Plain, Edged, Textured, EdgedTextured };
    // How a run is drawn; runs drawn the same way can share a draw call.
    struct Batch {
        Fill fill = Fill::Plain;
        GLuint texture = 0;
        std::optional<Engine::Rect> clip;
        // Plain, fully opaque and large: drawn with blending off, which gives the same pixels.
        // The driver then writes without reading the frame, and a software one drops whatever it
        // had queued for the tiles such a run covers whole (the menu under a panel).
        bool opaque = false;
        friend bool operator==(const Batch&, const Batch&) = default;
    };
    // The vertices an element added for one batch, from `first` up to the next piece's.
    struct Piece {
        Batch batch;
        std::size_t first = 0;
    };

    void AddQuad(const Quad& quad, const GlTexture* texture, const std::optional<Engine::Rect>& clip);
    // A plain rounded rectangle goes out as its fully covered inside and its rim.
    void AddRoundedRect(const Quad& quad, glm::vec2 half, float radius,
                        const std::optional<Engine::Rect>& clip);
    // An upright plain rectangle between two opposite corners, cut to the region being drawn.
    void AddPlainRect(glm::vec2 corner, glm::vec2 opposite, const glm::vec4& color);
    Batch BatchOf(Fill fill, GLuint texture, const std::optional<Engine::Rect>& clip, const Quad& quad) const;
    // The vertices added from here on are drawn as `batch`.
    void StartPiece(const Batch& batch);
    // Draws the pieces added, reordered where that lets more of them share draw calls.
    void DrawPieces();
    void DrawRun(const Batch& batch, std::size_t first, std::size_t count);
    // The frame pixels a clip leaves to draw in, within the region drawn.
    PixelRect ScissorOf(const std::optional<Engine::Rect>& clip) const;
    // The frame pixels piece `index` may touch.
    PixelRect BoundsOf(std::size_t index) const;
    std::size_t EndOf(std::size_t index) const;

    TextureCache& _sprites;
    TextTextureCache& _texts;
    ShaderProgram _plainShader;
    ShaderProgram _edgedShader;
    ShaderProgram _texturedShader;
    ShaderProgram _edgedTexturedShader;
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    std::vector<Vertex> _vertices;
    std::vector<Piece> _pieces;
    // `_vertices` in drawing order, as uploaded.
    std::vector<Vertex> _ordered;
    glm::mat4 _projection{1.0f};
    glm::ivec2 _frameSize{0};
    PixelRect _bounds;
    std::vector<PixelRect> _scaledText;
    // The region being drawn in interface coordinates.
    glm::vec2 _drawnLow{0.0f};
    glm::vec2 _drawnHigh{0.0f};
};

}  // namespace Desktop
