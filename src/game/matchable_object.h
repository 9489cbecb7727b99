#pragma once

#include <string>

#include "platform/engine/sprite.h"

namespace Varnex {

// A tile kind. Every tile of the kind is copied from the object template registered under
// tileTemplate and shows the kind's picture, an emoji chosen so kinds differ by shape and not
// only by colour. The kind is used only in levels whose id is at least availableFromLevel.
class MatchableObject final {
  public:
    const std::string& TileTemplate() const { return tileTemplate; }
    int AvailableFromLevel() const { return availableFromLevel; }
    // A short stable name ("apple"); pools and logs use it.
    const std::string& Name() const { return name; }
    const Engine::SpriteRef& Picture() const { return picture; }

    std::string name;
    std::string tileTemplate;
    Engine::SpriteRef picture;
    int availableFromLevel = 0;
};

}  // namespace Varnex
