#include "platform/desktop/interface_cover.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Desktop {
namespace {

// Antialiased edges and filtered pictures reach a little past an element's rectangle.
constexpr int kElementMargin = 2;
// Only large opaque elements are worth testing everything below against.
constexpr float kSmallestCoverShare = 0.05f;

// Interface rectangles count up from the bottom; frame rows start at the top.
PixelRect FromInterface(glm::vec2 low, glm::vec2 high, int margin, glm::ivec2 size) {
    const auto height = static_cast<float>(size.y);
    return PixelRect::Around({low.x, height - high.y}, {high.x, height - low.y}, margin, size);
}

// Where an element paints fully opaque: a plain, unrotated, uncut, unclipped image of full alpha, a
// rectangle with rounded corners, in frame pixels.
struct Cover {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
    float radius = 0.0f;

    float Area() const { return 4.0f * half.x * half.y; }

    // Whether every pixel of `rect` is painted whole: the centres of its corner pixels lie inside
    // (the shape is convex), clear of the soft edge rounded corners get in the last half pixel.
    bool Hides(const PixelRect& rect) const {
        const glm::vec2 low = glm::vec2(rect.x, rect.y) + 0.5f;
        const glm::vec2 high = glm::vec2(rect.x + rect.width, rect.y + rect.height) - 0.5f;
        const float softEdge = radius > 0.0f ? 0.5f : 0.0f;
        for (const glm::vec2& corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
            const glm::vec2 q = glm::abs(corner - centre) - half + radius;
            const float distance =
                glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            if (distance > -softEdge) {
                return false;
            }
        }
        return true;
    }
};

std::optional<Cover> CoverOf(const Engine::UIDrawElement& element, glm::ivec2 size) {
    const Engine::Rect& rect = element.screenRect;
    const bool upright = element.screenCorners[0] == rect.Min() && element.screenCorners[2] == rect.Max();
    if (element.kind != Engine::UIDrawElement::Kind::Image || element.sprite || element.color.a < 1.0f ||
        element.fillAmount < 1.0f || !upright || element.clip) {
        return std::nullopt;
    }
    const auto height = static_cast<float>(size.y);
    const glm::vec2 half = rect.Size() * 0.5f;
    return Cover{
        {rect.Center().x, height - rect.Center().y}, half, std::min({element.cornerRadius, half.x, half.y})};
}

// The canvases in the order they are drawn: each camera's, in `cameras` order, then the overlays.
std::vector<Engine::UIDrawCanvas*> DrawnOrder(Engine::UIDrawList& interface,
                                              std::span<Engine::Camera* const> cameras) {
    std::vector<Engine::UIDrawCanvas*> order;
    for (const Engine::Camera* camera : cameras) {
        for (Engine::UIDrawCanvas& canvas : interface.canvases) {
            if (canvas.camera == camera) {
                order.push_back(&canvas);
            }
        }
    }
    for (Engine::UIDrawCanvas& canvas : interface.canvases) {
        if (canvas.camera == nullptr) {
            order.push_back(&canvas);
        }
    }
    return order;
}

// An alpha with a canvas's fade taken out; dividing what was multiplied in can miss one by a hair.
float Unfaded(float alpha, float fade) {
    const float unfaded = alpha / fade;
    return unfaded > 0.999f ? 1.0f : unfaded;
}

}  // namespace

PixelRect ElementBounds(const Engine::UIDrawElement& element, glm::ivec2 size) {
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    for (const Engine::Vector2& corner : element.screenCorners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    const float reach = element.text.pixelFontSize;
    for (const Engine::UIDrawText::Line& line : element.text.lines) {
        low = glm::min(low, line.rect.Min() - reach);
        high = glm::max(high, line.rect.Max() + reach);
    }
    if (element.text.caret) {
        low = glm::min(low, element.screenRect.Min() - reach);
        high = glm::max(high, element.screenRect.Max() + reach);
    }
    return FromInterface(low, high, kElementMargin, size);
}

void UnfadeOverBackground(Engine::UIDrawList& interface, std::span<Engine::Camera* const> cameras,
                          const Engine::Color& background, glm::ivec2 size) {
    const std::vector<Engine::UIDrawCanvas*> order = DrawnOrder(interface, cameras);
    const auto first = std::find_if(order.begin(), order.end(), [](const Engine::UIDrawCanvas* canvas) {
        return !canvas->elements.empty();
    });
    if (first == order.end()) {
        return;
    }
    Engine::UIDrawCanvas& screen = **first;
    const float fade = screen.alpha;
    if (screen.camera != nullptr || fade <= 0.0f || fade >= 1.0f) {
        return;
    }
    Engine::UIDrawElement veil = screen.elements.front();
    veil.color.a = Unfaded(veil.color.a, fade);
    const std::optional<Cover> backdrop = CoverOf(veil, size);
    if (!backdrop || !backdrop->Hides(PixelRect::Whole(size))) {
        return;
    }
    for (Engine::UIDrawElement& element : screen.elements) {
        element.color.a = Unfaded(element.color.a, fade);
    }
    veil.object = nullptr;
    veil.cornerRadius = 0.0f;
    veil.color = {background.r, background.g, background.b, 1.0f - fade};
    screen.elements.push_back(std::move(veil));
}

std::optional<Engine::Color> DropCovered(Engine::UIDrawList& interface,
                                         std::span<Engine::Camera* const> cameras, glm::ivec2 size) {
    const std::vector<Engine::UIDrawCanvas*> order = DrawnOrder(interface, cameras);
    const PixelRect whole = PixelRect::Whole(size);
    const float smallest = kSmallestCoverShare * static_cast<float>(whole.Area());
    std::vector<Cover> covers;
    std::optional<Engine::Color> background;
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
        std::vector<Engine::UIDrawElement>& elements = (*canvas)->elements;
        std::vector<Engine::UIDrawElement> kept;
        for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
            const PixelRect bounds = ElementBounds(*element, size);
            if (std::any_of(covers.begin(), covers.end(),
                            [&bounds](const Cover& cover) { return cover.Hides(bounds); })) {
                continue;
            }
            const std::optional<Cover> cover = CoverOf(*element, size);
            if (cover && (*canvas)->camera == nullptr && cover->Hides(whole)) {
                // Everything below is hidden by it, and clearing to its colour costs far less
                // than filling the frame with it.
                background = element->color;
                covers.push_back(*cover);
                continue;
            }
            if (cover && cover->Area() >= smallest) {
                covers.push_back(*cover);
            }
            kept.push_back(std::move(*element));
        }
        std::reverse(kept.begin(), kept.end());
        elements = std::move(kept);
    }
    return background;
}

}  // namespace Desktop
