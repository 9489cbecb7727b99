#pragma once

#include <memory>

#include "platform/engine/sprite.h"

namespace Engine {
class Resources;
}

namespace OrventSDK {

// The age-rating badges, drawn in code so no picture ships with the SDK: a rounded square in the
// rating's colour with a white rim and the age followed by "+" in blocky white figures. Registered
// for both languages under the paths the localised sprite lookup reads.
class AgeBadges final {
  public:
    AgeBadges() = delete;

    static constexpr int Ages[] = {8, 12, 16};
    static constexpr int Size = 160;

    static void Register(Engine::Resources& resources);
    static std::shared_ptr<const Engine::PixelImage> Draw(int age);
};

}  // namespace OrventSDK
