/*
 * Keeps a list of components for each frame hook, leaving out those whose class has given the hook
 * up. Forgo records that and marks the lists stale; For rebuilds stale lists from the objects
 * before answering. The lists hold plain pointers to components the objects own, so they must not
 * be used after those are destroyed.
 */
#include "platform/engine/frame_hooks.h"

#include "platform/engine/game_object.h"

namespace Engine {
namespace {

std::uint8_t BitOf(FrameHook hook) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
}

}  // namespace

void FrameHooks::Forgo(const std::type_info& type, FrameHook hook) {
    std::uint8_t& forgone = _forgone[&type];
    // Only a newly given up hook makes the lists stale, so repeated calls cost no rebuild.
    if ((forgone & BitOf(hook)) == 0) {
        forgone |= BitOf(hook);
        _stale = true;
    }
}

const std::vector<Component*>& FrameHooks::For(FrameHook hook,
                                               const std::vector<std::unique_ptr<GameObject>>& objects) {
    if (_stale) {
        Rebuild(objects);
        _stale = false;
    }
    // The caller gets the list itself: Forgo leaves it untouched during a walk, but a rebuild in a
    // later For clears it.
    return _lists[static_cast<std::size_t>(hook)];
}

void FrameHooks::Rebuild(const std::vector<std::unique_ptr<GameObject>>& objects) {
    for (std::vector<Component*>& list : _lists) {
        list.clear();
    }
    for (const std::unique_ptr<GameObject>& object : objects) {
        for (const std::unique_ptr<Component>& component : object->Components()) {
            const auto found = _forgone.find(&typeid(*component));
            const std::uint8_t forgone = found != _forgone.end() ? found->second : 0;
            for (std::size_t hook = 0; hook < kHooks; ++hook) {
                if ((forgone & BitOf(static_cast<FrameHook>(hook))) == 0) {
                    _lists[hook].push_back(component.get());
                }
            }
        }
    }
}

}  // namespace Engine
