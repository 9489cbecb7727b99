#include "platform/desktop/ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/desktop/batch_order.h"
#include "platform/desktop/interface_cover.h"
#include "platform/desktop/render_target.h"
#include "platform/desktop/rounded_rect_pieces.h"
#include "platform/desktop/text_texture_cache.h"
#include "platform/desktop/texture_cache.h"

namespace Desktop {
namespace {

constexpr int kTextureUnit = 0;
constexpr float kCaretWidth = 2.0f;
// Upright rectangles in calls of a few thousand vertices fill in half the time or less that the
// same rectangles take in one long call (measured with the software driver: the level grid's
// 5,640-vertex run of cells). A multiple of six keeps every call whole rectangles.
constexpr std::size_t kMostVerticesPerCall = 1536;
// Smaller opaque rectangles (buttons, cards, the banner) stay in the blended runs they are drawn
// among: each run of its own costs a draw call, and the first one a drawing state the driver
// builds, while what blending them costs grows only with their area.
constexpr float kLeastOpaqueShare = 0.25f;

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalfSize;
layout(location = 4) in float aRadius;
layout(location = 5) in vec4 aColor;

uniform mat4 uProjection;

out vec2 vUv;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out float vRadius;
out vec4 vColor;

void main() {
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vRadius = aRadius;
    vColor = aColor;
}
)";

// Rounded corners come from the distance to the rounded rectangle, faded over about a pixel so
// the edge is soft at any scale without multisampling. The shader is built three ways, for plain,
// edged and textured quads: a software driver runs every instruction of a shader on every pixel
// whatever a branch says, and sampling and the distance are most of what a large layer costs.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec2 vHalfSize;
flat in float vRadius;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 outColor;

void main() {
    vec4 color = vColor;
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef EDGED
    if (vRadius > 0.0) {
        vec2 q = abs(vLocal) - vHalfSize + vRadius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        color *= clamp(0.5 - distance, 0.0, 1.0);
    }
#endif
    outColor = color;
}
)";

glm::vec4 Premultiplied(const Engine::Color& color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

// Where a line's texture goes inside its laid-out box: the texture is drawn at its own pixel size
// (scaling text blurs it; only a line changing size is drawn scaled), placed by the alignment and
// centred vertically.
float AlignedLeft(const Engine::Rect& box, float width, Engine::TextAlignment alignment) {
    const int column = static_cast<int>(alignment) % 3;
    return std::round(box.x + (box.width - width) * 0.5f * static_cast<float>(column));
}

std::array<glm::vec2, 4> Corners(float left, float bottom, float width, float height) {
    return {glm::vec2(left, bottom), glm::vec2(left, bottom + height),
            glm::vec2(left + width, bottom + height), glm::vec2(left + width, bottom)};
}

}  // namespace

UiPass::UiPass(TextureCache& sprites, TextTextureCache& texts)
    : _sprites(sprites),
      _texts(texts),
      _plainShader("plain ui", kVertex, kFragment),
      _edgedShader("edged ui", kVertex, std::string("#define EDGED\n") + kFragment),
      _texturedShader("textured ui", kVertex, std::string("#define TEXTURED\n") + kFragment),
      _edgedTexturedShader("edged textured ui", kVertex,
                           std::string("#define EDGED\n#define TEXTURED\n") + kFragment) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const std::size_t offsets[] = {offsetof(Vertex, position), offsetof(Vertex, uv),
                                   offsetof(Vertex, local),    offsetof(Vertex, halfSize),
                                   offsetof(Vertex, radius),   offsetof(Vertex, color)};
    for (GLuint location = 0; location < 6; ++location) {
        glEnableVertexAttribArray(location);
        const GLint components = location == 5 ? 4 : location == 4 ? 1 : 2;
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offsets[location]));
    }
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
}

void UiPass::Draw(const Engine::UIDrawCanvas& canvas, glm::ivec2 frameSize, const PixelRect& bounds) {
    _bounds = bounds;
    const glm::vec2 screen(frameSize);
    _projection = RenderTarget::TopRowFirst() * glm::ortho(0.0f, screen.x, 0.0f, screen.y);
    _frameSize = frameSize;
    // The region's rows run from the top; interface coordinates from the bottom.
    _drawnLow =
        glm::vec2(static_cast<float>(bounds.x), static_cast<float>(frameSize.y - bounds.y - bounds.height));
    _drawnHigh = _drawnLow + glm::vec2(static_cast<float>(bounds.width), static_cast<float>(bounds.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Engine::UIDrawElement& element : canvas.elements) {
        // A frame is drawn in many small regions when little moved: each sends only what meets it.
        if (PixelRect::Intersect(ElementBounds(element, frameSize), bounds).Empty()) {
            continue;
        }
        element.kind == Engine::UIDrawElement::Kind::Image ? AddImage(element) : AddText(element);
    }
    DrawPieces();
    glScissor(_bounds.x, _bounds.y, _bounds.width, _bounds.height);
}

void UiPass::AddImage(const Engine::UIDrawElement& element) {
    const GlTexture* texture = element.sprite ? _sprites.Get(*element.sprite) : nullptr;
    if (element.sprite && texture == nullptr) {
        return;  // a picture that cannot load shows nothing rather than a coloured block
    }
    Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad.corners[i] = element.screenCorners[i];
    }
    quad.radius = element.cornerRadius;
    quad.fill = std::clamp(element.fillAmount, 0.0f, 1.0f);
    quad.color = Premultiplied(element.color);
    AddQuad(quad, texture, element.clip);
}

void UiPass::AddText(const Engine::UIDrawElement& element) {
    const Engine::UIDrawText& text = element.text;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.pixelFontSize)));
    const auto restingPixelSize = static_cast<int>(std::lround(text.restingPixelFontSize));
    // Lines are drawn in their colour; only the alpha is applied here.
    const glm::vec4 fade(element.color.a);
    bool scaled = false;
    for (std::size_t index = 0; index < text.lines.size(); ++index) {
        const Engine::UIDrawText::Line& line = text.lines[index];
        const TextTextureCache::Drawn drawn = _texts.Get({element.object, index}, line.text, pixelSize,
                                                         restingPixelSize, text.bold, element.color);
        if (drawn.texture == nullptr) {
            continue;
        }
        scaled = scaled || drawn.scale != 1.0f;
        const float width = static_cast<float>(drawn.texture->Width()) * drawn.scale;
        const float height = static_cast<float>(drawn.texture->Height()) * drawn.scale;
        const float bottom = std::round(line.rect.y + (line.rect.height - height) * 0.5f);
        AddQuad({Corners(AlignedLeft(line.rect, width, text.alignment), bottom, width, height),
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 0.0f,
                 1.0f,
                 fade},
                drawn.texture, element.clip);
    }
    if (scaled) {
        _scaledText.push_back(ElementBounds(element, _frameSize));
    }
    if (text.caret) {
        const Engine::Rect box = text.lines.empty() ? element.screenRect : text.lines.back().rect;
        const float left = text.lines.empty() || text.lines.back().text.empty() ? box.x : box.x + box.width;
        const float height = std::min(box.height, text.pixelFontSize * 1.1f);
        const float bottom = box.y + (box.height - height) * 0.5f;
        AddQuad({Corners(left, bottom, kCaretWidth, height),
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 0.0f,
                 1.0f,
                 Premultiplied(element.color)},
                nullptr, element.clip);
    }
}

void UiPass::AddQuad(const Quad& quad, const GlTexture* texture, const std::optional<Engine::Rect>& clip) {
    const glm::vec2 across = quad.corners[2] - quad.corners[1];
    const glm::vec2 up = quad.corners[1] - quad.corners[0];
    const glm::vec2 half(glm::length(across) * 0.5f, glm::length(up) * 0.5f);
    const float radius = std::min({quad.radius, half.x, half.y});
    // Upright only: the pieces meet along straight lines that stay exact on screen only then.
    const bool upright = across.y == 0.0f && up.x == 0.0f;
    if (texture == nullptr && quad.fill >= 1.0f && upright && radius >= RoundedRectPieces::kLeastRadius) {
        AddRoundedRect(quad, half, radius, clip);
        return;
    }
    const Fill fill = texture != nullptr ? (radius > 0.0f ? Fill::EdgedTextured : Fill::Textured)
                      : radius > 0.0f    ? Fill::Edged
                                         : Fill::Plain;
    StartPiece(BatchOf(fill, texture != nullptr ? texture->Id() : 0, clip, quad));
    const glm::vec2 cut = across * quad.fill;
    if (fill == Fill::Plain && upright) {
        AddPlainRect(quad.corners[0], quad.corners[1] + cut, quad.color);
        return;
    }
    // Bottom-left, top-left, top-right, bottom-right after the fill cut; texture rows go from the
    // top, so v grows downwards.
    const std::array<glm::vec2, 4> corners = {quad.corners[0], quad.corners[1], quad.corners[1] + cut,
                                              quad.corners[0] + cut};
    const float right = -half.x + 2.0f * half.x * quad.fill;
    const float uRight = quad.uvMin.x + (quad.uvMax.x - quad.uvMin.x) * quad.fill;
    const std::array<glm::vec2, 4> locals = {glm::vec2(-half.x, -half.y), glm::vec2(-half.x, half.y),
                                             glm::vec2(right, half.y), glm::vec2(right, -half.y)};
    const std::array<glm::vec2, 4> uvs = {glm::vec2(quad.uvMin.x, quad.uvMax.y), quad.uvMin,
                                          glm::vec2(uRight, quad.uvMin.y), glm::vec2(uRight, quad.uvMax.y)};
    for (const std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        _vertices.push_back({corners[i], uvs[i], locals[i], half, radius, quad.color});
    }
}

void UiPass::AddRoundedRect(const Quad& quad, glm::vec2 half, float radius,
                            const std::optional<Engine::Rect>& clip) {
    const RoundedRectPieces pieces = RoundedRectPieces::Cut(half, radius);
    const glm::vec2 middle = (quad.corners[0] + quad.corners[2]) * 0.5f;
    const glm::vec2 alongX = (quad.corners[2] - quad.corners[1]) / (2.0f * half.x);
    const glm::vec2 alongY = (quad.corners[1] - quad.corners[0]) / (2.0f * half.y);
    const auto onScreen = [&](glm::vec2 local) { return middle + alongX * local.x + alongY * local.y; };
    const auto add = [&](const std::vector<glm::vec2>& triangles, Fill fill) {
        if (triangles.empty()) {
            return;
        }
        StartPiece(BatchOf(fill, 0, clip, quad));
        if (fill == Fill::Plain) {
            // Two triangles a rectangle, its opposite corners first and third.
            for (std::size_t at = 0; at + 5 < triangles.size(); at += 6) {
                AddPlainRect(onScreen(triangles[at]), onScreen(triangles[at + 2]), quad.color);
            }
            return;
        }
        for (const glm::vec2& local : triangles) {
            _vertices.push_back({onScreen(local), glm::vec2(0.0f), local, half, radius, quad.color});
        }
    };
    add(pieces.inside, Fill::Plain);
    add(pieces.ring, Fill::Edged);
}

void UiPass::AddPlainRect(glm::vec2 corner, glm::vec2 opposite, const glm::vec4& color) {
    // A software driver sets a triangle up over all of it, however far it reaches past the frame
    // (backdrops reach past a narrow window's sides), so it is cut to the region drawn first.
    const glm::vec2 low = glm::max(glm::min(corner, opposite), _drawnLow);
    const glm::vec2 high = glm::min(glm::max(corner, opposite), _drawnHigh);
    if (low.x >= high.x || low.y >= high.y) {
        return;
    }
    for (const glm::vec2 point : {low, glm::vec2(low.x, high.y), high, low, high, glm::vec2(high.x, low.y)}) {
        _vertices.push_back({point, glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f), 0.0f, color});
    }
}

UiPass::Batch UiPass::BatchOf(Fill fill, GLuint texture, const std::optional<Engine::Rect>& clip,
                              const Quad& quad) const {
    const auto large = [&] {
        const float area =
            glm::length(quad.corners[2] - quad.corners[1]) * glm::length(quad.corners[1] - quad.corners[0]);
        return area >= kLeastOpaqueShare * static_cast<float>(_frameSize.x * _frameSize.y);
    };
    return {fill, texture, clip, fill == Fill::Plain && quad.color.a >= 1.0f && large()};
}

void UiPass::StartPiece(const Batch& batch) {
    _pieces.push_back({batch, _vertices.size()});
}

std::size_t UiPass::EndOf(std::size_t index) const {
    return index + 1 < _pieces.size() ? _pieces[index + 1].first : _vertices.size();
}

PixelRect UiPass::ScissorOf(const std::optional<Engine::Rect>& clip) const {
    if (!clip) {
        return _bounds;
    }
    const auto left = static_cast<int>(std::floor(clip->x));
    const auto bottom = static_cast<int>(std::floor(clip->y));
    const auto right = static_cast<int>(std::ceil(clip->x + clip->width));
    const auto top = static_cast<int>(std::ceil(clip->y + clip->height));
    // The frame's rows run from the top, so the clip's top edge is its first row.
    return PixelRect::Intersect(_bounds, {left, _frameSize.y - top, right - left, top - bottom});
}

PixelRect UiPass::BoundsOf(std::size_t index) const {
    const std::size_t end = EndOf(index);
    if (_pieces[index].first == end) {
        return {};
    }
    glm::vec2 low = _vertices[_pieces[index].first].position;
    glm::vec2 high = low;
    for (std::size_t at = _pieces[index].first; at < end; ++at) {
        low = glm::min(low, _vertices[at].position);
        high = glm::max(high, _vertices[at].position);
    }
    const auto height = static_cast<float>(_frameSize.y);
    const PixelRect covered =
        PixelRect::Around({low.x, height - high.y}, {high.x, height - low.y}, 0, _frameSize);
    return PixelRect::Intersect(covered, ScissorOf(_pieces[index].batch.clip));
}

void UiPass::DrawPieces() {
    std::vector<Batch> kinds;
    std::vector<BatchPiece> shown;
    std::vector<std::size_t> shownPieces;
    for (std::size_t index = 0; index < _pieces.size(); ++index) {
        const PixelRect bounds = BoundsOf(index);
        if (bounds.Empty()) {
            continue;
        }
        const std::size_t kind = static_cast<std::size_t>(
            std::find(kinds.begin(), kinds.end(), _pieces[index].batch) - kinds.begin());
        if (kind == kinds.size()) {
            kinds.push_back(_pieces[index].batch);
        }
        shown.push_back({kind, bounds});
        shownPieces.push_back(index);
    }
    struct Run {
        std::size_t kind;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Run> runs;
    _ordered.clear();
    for (const std::size_t at : BatchOrder(shown)) {
        const std::size_t first = _pieces[shownPieces[at]].first;
        const std::size_t end = EndOf(shownPieces[at]);
        if (runs.empty() || runs.back().kind != shown[at].kind) {
            runs.push_back({shown[at].kind, _ordered.size(), 0});
        }
        runs.back().count += end - first;
        _ordered.insert(_ordered.end(), _vertices.begin() + static_cast<std::ptrdiff_t>(first),
                        _vertices.begin() + static_cast<std::ptrdiff_t>(end));
    }
    _vertices.clear();
    _pieces.clear();
    if (_ordered.empty()) {
        return;
    }
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_ordered.size() * sizeof(Vertex)), _ordered.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_SCISSOR_TEST);
    for (const Run& run : runs) {
        DrawRun(kinds[run.kind], run.first, run.count);
    }
    glBindVertexArray(0);
}

void UiPass::DrawRun(const Batch& batch, std::size_t first, std::size_t count) {
    const PixelRect scissor = ScissorOf(batch.clip);
    glScissor(scissor.x, scissor.y, std::max(0, scissor.width), std::max(0, scissor.height));
    // Only the program this run draws with is set up, so one no run needs is never built.
    ShaderProgram& shader = batch.fill == Fill::Plain      ? _plainShader
                            : batch.fill == Fill::Edged    ? _edgedShader
                            : batch.fill == Fill::Textured ? _texturedShader
                                                           : _edgedTexturedShader;
    shader.Use();
    batch.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    shader.Set("uProjection", _projection);
    if (batch.texture != 0) {
        shader.Set("uTexture", kTextureUnit);
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
    }
    for (std::size_t at = first; at < first + count; at += kMostVerticesPerCall) {
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(at),
                     static_cast<GLsizei>(std::min(kMostVerticesPerCall, first + count - at)));
    }
}

}  // namespace Desktop
