#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"

namespace Engine {

class GameObject;

// The components each frame hook is called on, in the world's order: objects as they were created,
// each one's components as they were added. A class that leaves a hook as Component has it drops
// out of that hook's list once the default has run on one of its components. Most components
// (every interface element, every pooled tile) have no frame hook at all, and visiting each of them
// on every pass took most of a frame's tick.
class FrameHooks {
  public:
    // A component was added or removed: the lists are made again before the next pass.
    void Invalidate() { _stale = true; }
    // The default of `hook` ran on a component of class `type`.
    void Forgo(const std::type_info& type, FrameHook hook);
    // Kept as it is until the next pass asks again: a pass may add components (they have not
    // started, so they would wait for the next frame anyway), and none is freed during one.
    const std::vector<Component*>& For(FrameHook hook,
                                       const std::vector<std::unique_ptr<GameObject>>& objects);

  private:
    static constexpr std::size_t kHooks = 3;

    void Rebuild(const std::vector<std::unique_ptr<GameObject>>& objects);

    std::array<std::vector<Component*>, kHooks> _lists;
    // Each class's forgone hooks, one bit a hook. Keyed by the type_info's address: a class with
    // two of them would only be visited for nothing.
    std::unordered_map<const std::type_info*, std::uint8_t> _forgone;
    bool _stale = true;
};

}  // namespace Engine
