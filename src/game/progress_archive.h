#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "services/storage_archive/archive_restore_gate.h"

namespace Engine {
class World;
}

namespace Varnex {

// The game's side of the cloud archive: a downloaded archive may write only the progress keys, in
// the types the game keeps them, and replaces this device's progress only when it has reached at
// least as many levels; a device ahead keeps its progress and sends it up instead.
class ProgressArchive final : public OrventSDK::ArchiveRestoreGate {
  public:
    // Makes this the world's restore gate; before the SDK starts, so the first download is judged.
    static void Install(Engine::World& world);
    explicit ProgressArchive(Engine::World& world) : _world(world) {}

    std::optional<OrventSDK::KeyType> RestorableType(std::string_view key) const override;
    Verdict Judge(std::vector<OrventSDK::Category>& entries) override;
    void Restored() override;
    void QueueLocalProgress() override;

  private:
    Engine::World& _world;
};

}  // namespace Varnex
