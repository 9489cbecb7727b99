#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/sprite.h"

namespace Engine {
class World;
}

namespace OrventFramework {

// Fetches pictures by URL and keeps them twice: the most recent textures in memory, and every
// downloaded file in "Caches/Image/" under the persistent data folder, so a picture is downloaded
// once per device. Cached files are addressed by "file://" URLs, which callers get back as the
// URL the texture came from. A damaged cache file is deleted and the picture downloaded again; a
// failed download is logged and never calls back.
class ImageLoder final {
  public:
    using Texture = Engine::SpriteRef;
    using TextureCallback = std::function<void(const Texture&)>;
    using TextureUrlCallback = std::function<void(const Texture&, const std::string&)>;

    struct CacheImage {
        std::string url;
        Texture texture;
    };

    explicit ImageLoder(Engine::World& world) : _world(&world) {}

    void GetTexture(const std::string& url, TextureCallback callback, bool cacheToMemory = true,
                    bool cacheToLocal = true);
    void GetTexture(const std::string& url, TextureUrlCallback callback, bool cacheToMemory = true,
                    bool cacheToLocal = true);
    // The texture kept in memory for exactly this URL, or null.
    Texture GetTexture(const std::string& url) const;

    // The disk-cache file for a URL: the MD5 of the URL and its extension (creates the folder).
    std::string GetPath(const std::string& url) const;
    std::string GetCahePath(const std::string& url) const;

    void Clear();

    const std::vector<CacheImage>& AllLoadsTexture() const { return _allLoadsTexture; }

  private:
    // `fromDisk` reads the picture's cache file, and downloads it when that file is damaged.
    void Load(std::string url, TextureUrlCallback callback, bool cacheToMemory, bool cacheToLocal,
              bool fromDisk);
    void Forget(const std::string& url) const;
    void Store(const std::string& url, const Texture& texture) const;
    void Cache(const std::string& url, const Texture& texture);
    std::filesystem::path CacheFolder() const;

    Engine::World* _world;
    std::vector<CacheImage> _allLoadsTexture;
    int _maxCacheCount = 50;
};

}  // namespace OrventFramework
