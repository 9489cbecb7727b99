#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace OrventSDK {

// Writes a picture into the device's camera folder as PNG and has the media scanner index it, so
// it shows in the gallery. Without the storage permission it asks for it and stops; the caller
// may try again once it is granted.
class AndroidSaveToAlbum final : public Engine::WorldService {
  public:
    static constexpr const char* StoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    static AndroidSaveToAlbum& Instance();
    explicit AndroidSaveToAlbum(Engine::World& world) : _world(&world) {}

    void Save(const Engine::PixelImage& texture, std::function<void()> suc,
              std::function<void(const std::string&)> fail);

    // The gallery's camera folder; a test points it elsewhere.
    std::filesystem::path AlbumFolder = "/sdcard/DCIM/Camera";

  private:
    bool HasPermission() const;
    void WriteAndIndex(const Engine::PixelImage& texture) const;

    Engine::World* _world;
    std::function<void()> _saveSuc;
    std::function<void(const std::string&)> _saveFailed;
};

}  // namespace OrventSDK
