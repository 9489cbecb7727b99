#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/sprite.h"

namespace Engine {

// What a mesh is drawn with: a base colour, a main texture and named float properties the
// renderer's shader reads (the tiles' "_OverlayStrength", for one). Materials are shared by
// pointer: renderers holding the same material change together, so give each object its own
// material where its properties animate on their own.
class Material final {
  public:
    Material() = default;
    ~Material() { _life->alive = false; }
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    const Color& BaseColor() const { return _baseColor; }
    void SetBaseColor(const Color& color) { _baseColor = color; }
    const SpriteRef& MainTexture() const { return _mainTexture; }
    void SetMainTexture(SpriteRef texture) { _mainTexture = std::move(texture); }

    void SetFloat(std::string_view name, float value);
    // The property's value, or 0 when it was never set.
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

    // Lets tweens of a property stop when the material is gone.
    std::weak_ptr<LifeToken> Life() const { return _life; }

  private:
    Color _baseColor = Color::White();
    SpriteRef _mainTexture;
    std::map<std::string, float, std::less<>> _floats;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace Engine
