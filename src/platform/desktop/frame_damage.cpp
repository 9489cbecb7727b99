/*
 * Compares each frame's cameras, meshes and interface elements with the stored previous frame and
 * returns the pixel rectangles to redraw. Update flattens the canvases into one element list, lets
 * SameScene decide whether a partial redraw is possible, and then collects the bounds of differing
 * meshes per camera and of differing elements. The regions are coalesced and give way to the whole
 * frame when they cover too much. The new frame replaces the stored one at the end, so every
 * comparison has to come before that.
 */
#include "platform/desktop/frame_damage.h"

#include <algorithm>
#include <functional>

#include "platform/desktop/interface_cover.h"

namespace Desktop {
namespace {

// Exact float comparison: even a move of a fraction of a pixel counts as a change.
bool SameRect(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameText(const Engine::UIDrawText& a, const Engine::UIDrawText& b) {
    // Lines are compared by text and rectangle; the four-iterator std::equal also returns false
    // when the line counts differ.
    return a.pixelFontSize == b.pixelFontSize && a.bold == b.bold && a.alignment == b.alignment &&
           a.caret == b.caret &&
           std::equal(
               a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
               [](const auto& x, const auto& y) { return x.text == y.text && SameRect(x.rect, y.rect); });
}

// Everything of an element that shows in its pixels.
bool SameLook(const Engine::UIDrawElement& a, const Engine::UIDrawElement& b) {
    // The first test ensures b.clip is set whenever a.clip is, so neither dereference meets an
    // empty optional.
    const bool sameClip = a.clip.has_value() == b.clip.has_value() && (!a.clip || SameRect(*a.clip, *b.clip));
    // The object takes part too, so an identical-looking element that belongs to another object
    // still counts as changed.
    return a.kind == b.kind && a.object == b.object && a.screenCorners == b.screenCorners &&
           a.color == b.color && a.sprite == b.sprite && a.cornerRadius == b.cornerRadius &&
           a.fillAmount == b.fillAmount && sameClip && SameText(a.text, b.text);
}

// Adds the bounds of what differs between two lists drawn in order: item by item when they are as
// long, else everything between their common start and common end.
template <class Item>
void AddDifferences(std::span<const Item> before, std::span<const Item> now,
                    const std::function<bool(const Item&, const Item&)>& same,
                    const std::function<PixelRect(const Item&)>& bounds, std::vector<PixelRect>& regions) {
    // With equal lengths items pair up by index, and a changed one adds two regions: the old
    // bounds to erase it and the new bounds to show it.
    if (before.size() == now.size()) {
        for (std::size_t index = 0; index < now.size(); ++index) {
            if (!same(before[index], now[index])) {
                regions.push_back(bounds(before[index]));
                regions.push_back(bounds(now[index]));
            }
        }
        return;
    }
    const std::size_t shorter = std::min(before.size(), now.size());
    std::size_t start = 0;
    while (start < shorter && same(before[start], now[start])) {
        ++start;
    }
    std::size_t end = 0;
    // Stopping at shorter - start keeps an item from counting in both the common start and the
    // common end. For A A against A A A, start is 2 and end must stay 0, which leaves just the
    // third A as new.
    while (end < shorter - start && same(before[before.size() - 1 - end], now[now.size() - 1 - end])) {
        ++end;
    }
    // For A B C against A X B C, start is 1 and end is 2: this loop adds nothing and the next one
    // adds X.
    for (std::size_t index = start; index < before.size() - end; ++index) {
        regions.push_back(bounds(before[index]));
    }
    for (std::size_t index = start; index < now.size() - end; ++index) {
        regions.push_back(bounds(now[index]));
    }
}

}  // namespace

bool FrameDamage::SameScene(glm::ivec2 size, const glm::vec4& background, std::span<const CameraView> views,
                            std::span<const CanvasKey> canvases) const {
    // Draws are left out, since Update compares them mesh by mesh. The view counts must be tested
    // before the three-iterator std::equal, which would otherwise read past a shorter _views.
    return _valid && size == _size && background == _background && views.size() == _views.size() &&
           std::equal(views.begin(), views.end(), _views.begin(),
                      [](const CameraView& a, const CameraView& b) {
                          return a.viewProjection == b.viewProjection && a.clearColor == b.clearColor;
                      }) &&
           std::equal(canvases.begin(), canvases.end(), _canvases.begin(), _canvases.end());
}

std::vector<PixelRect> FrameDamage::Update(glm::ivec2 size, const glm::vec4& background,
                                           std::vector<CameraView> views,
                                           const Engine::UIDrawList& interface) {
    std::vector<CanvasKey> canvases;
    std::vector<Engine::UIDrawElement> elements;
    for (const Engine::UIDrawCanvas& canvas : interface.canvases) {
        canvases.push_back({canvas.canvas, canvas.camera});
        elements.insert(elements.end(), canvas.elements.begin(), canvas.elements.end());
    }
    // Starts from the regions RedrawNextFrame queued. The explicit clear is needed because a
    // moved-from vector has no guaranteed contents.
    std::vector<PixelRect> regions = std::move(_next);
    _next.clear();
    // A whole-frame redraw replaces the queued regions as well. Passing this test also guarantees
    // as many old views as new ones, which the indexing below relies on.
    if (!SameScene(size, background, views, canvases)) {
        regions.assign(1, PixelRect::Whole(size));
    } else {
        for (std::size_t camera = 0; camera < views.size(); ++camera) {
            // One matrix serves both the old and the new bounds, because SameScene has found the
            // cameras' matrices equal.
            const glm::mat4& viewProjection = views[camera].viewProjection;
            AddDifferences<MeshDraw>(
                _views[camera].draws, views[camera].draws, std::equal_to<MeshDraw>(),
                [&](const MeshDraw& draw) { return ScreenBounds(draw, viewProjection, size); }, regions);
        }
        AddDifferences<Engine::UIDrawElement>(
            _elements, elements, SameLook,
            [size](const Engine::UIDrawElement& element) { return ElementBounds(element, size); }, regions);
        regions = Coalesce(std::move(regions), kMostRegions);
        int area = 0;
        for (const PixelRect& region : regions) {
            area += region.Area();
        }
        // For a 1000 by 1000 frame the limit is about 600,000 pixels: regions adding up to 700,000
        // become one whole-frame rectangle.
        if (static_cast<float>(area) > kMostPartialShare * static_cast<float>(size.x * size.y)) {
            regions.assign(1, PixelRect::Whole(size));
        }
    }
    // Stored on every path, so the next call compares with this frame even after a full redraw,
    // and one Invalidate costs one full redraw.
    _valid = true;
    _size = size;
    _background = background;
    _views = std::move(views);
    _canvases = std::move(canvases);
    _elements = std::move(elements);
    return regions;
}

}  // namespace Desktop
