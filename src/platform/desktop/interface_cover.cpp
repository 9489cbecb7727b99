#include "platform/desktop/interface_cover.h"

#include <algorithm>
#include <cmath>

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

bool Contains(const PixelRect& outer, const PixelRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The frame pixels an element paints fully opaque: a plain, unrotated, uncut image of full alpha,
// less its rounded corners' rows; empty for anything else.
PixelRect OpaqueRect(const Engine::UIDrawElement& element, glm::ivec2 size) {
    const Engine::Rect& rect = element.screenRect;
    const bool upright = element.screenCorners[0] == rect.Min() && element.screenCorners[2] == rect.Max();
    if (element.kind != Engine::UIDrawElement::Kind::Image || element.sprite || element.color.a < 1.0f ||
        element.fillAmount < 1.0f || !upright) {
        return {};
    }
    glm::vec2 low = rect.Min() + glm::vec2(0.0f, element.cornerRadius);
    glm::vec2 high = rect.Max() - glm::vec2(0.0f, element.cornerRadius);
    if (element.clip) {
        low = glm::max(low, element.clip->Min());
        high = glm::min(high, element.clip->Max());
    }
    // Only the pixels it covers whole: its edges are rounded inwards.
    const auto height = static_cast<float>(size.y);
    const int left = std::max(0, static_cast<int>(std::ceil(low.x)));
    const int right = std::min(size.x, static_cast<int>(std::floor(high.x)));
    const int top = std::max(0, static_cast<int>(std::ceil(height - high.y)));
    const int bottom = std::min(size.y, static_cast<int>(std::floor(height - low.y)));
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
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

bool DropCovered(Engine::UIDrawList& interface, std::span<Engine::Camera* const> cameras, glm::ivec2 size) {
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
    const PixelRect whole = PixelRect::Whole(size);
    const float smallest = kSmallestCoverShare * static_cast<float>(whole.Area());
    std::vector<PixelRect> covers;
    bool meshesCovered = false;
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas) {
        std::vector<Engine::UIDrawElement>& elements = (*canvas)->elements;
        std::vector<Engine::UIDrawElement> kept;
        for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
            const PixelRect bounds = ElementBounds(*element, size);
            if (std::any_of(covers.begin(), covers.end(),
                            [&bounds](const PixelRect& cover) { return Contains(cover, bounds); })) {
                continue;
            }
            const PixelRect opaque = OpaqueRect(*element, size);
            if (static_cast<float>(opaque.Area()) >= smallest) {
                covers.push_back(opaque);
                meshesCovered = meshesCovered || ((*canvas)->camera == nullptr && Contains(opaque, whole));
            }
            kept.push_back(std::move(*element));
        }
        std::reverse(kept.begin(), kept.end());
        elements = std::move(kept);
    }
    return meshesCovered;
}

}  // namespace Desktop
