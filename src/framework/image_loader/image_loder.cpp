#include "framework/image_loader/image_loder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/image_codec.h"
#include "platform/engine/log.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "platform/net/url_encoding.h"

namespace OrventFramework {
namespace {

constexpr std::size_t MaxExtensionLength = 8;

// The part of a URL after its host and before its query or fragment.
std::string_view UrlPath(std::string_view url) {
    const auto scheme = url.find("://");
    const auto pathStart = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (pathStart == std::string_view::npos) {
        return {};
    }
    const std::string_view path = url.substr(pathStart);
    return path.substr(0, path.find_first_of("?#"));
}

// The cache file keeps the picture's type: one to eight letters or digits after the last "." of
// the URL's path. Anything else gives no extension, so a URL can never choose where a file goes.
std::string CacheExtension(const std::string& url) {
    const std::string_view path = UrlPath(url);
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) {
        return "";
    }
    const std::string_view extension = path.substr(dot + 1);
    const bool plain =
        !extension.empty() && extension.size() <= MaxExtensionLength &&
        std::all_of(extension.begin(), extension.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!plain) {
        return "";
    }
    std::string withDot(1, '.');
    withDot.append(extension);
    return withDot;
}

bool IsJpegUrl(const std::string& url) {
    const auto dot = url.rfind('.');
    return dot != std::string::npos && url.compare(dot + 1, std::string::npos, "jpg") == 0;
}

}  // namespace

void ImageLoder::GetTexture(const std::string& url, TextureCallback callback, bool cacheToMemory,
                            bool cacheToLocal) {
    GetTexture(
        url,
        [callback = std::move(callback)](const Texture& texture, const std::string&) {
            if (callback) {
                callback(texture);
            }
        },
        cacheToMemory, cacheToLocal);
}

void ImageLoder::GetTexture(const std::string& url, TextureUrlCallback callback, bool cacheToMemory,
                            bool cacheToLocal) {
    if (Texture cached = GetTexture(url)) {
        if (callback) {
            callback(cached, url);
        }
        return;
    }
    const std::string fileUrl = GetCahePath(url);
    if (Texture cached = GetTexture(fileUrl)) {
        if (callback) {
            callback(cached, fileUrl);
        }
        return;
    }
    std::error_code error;
    const bool onDisk = cacheToLocal && std::filesystem::exists(GetPath(url), error);
    Load(url, std::move(callback), cacheToMemory, cacheToLocal, onDisk);
}

ImageLoder::Texture ImageLoder::GetTexture(const std::string& url) const {
    for (const CacheImage& entry : _allLoadsTexture) {
        if (entry.url == url) {
            return entry.texture;
        }
    }
    return nullptr;
}

std::string ImageLoder::GetPath(const std::string& url) const {
    const std::filesystem::path folder = CacheFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return (folder / (Utility::Ecryption::MD5HashString(url) + CacheExtension(url))).string();
}

std::string ImageLoder::GetCahePath(const std::string& url) const {
    return Net::FileUrl(GetPath(url));
}

void ImageLoder::Clear() {
    // Textures are shared pointers: dropping the cache's hold releases every one nobody else uses.
    _allLoadsTexture.clear();
}

void ImageLoder::Load(std::string url, TextureUrlCallback callback, bool cacheToMemory, bool cacheToLocal,
                      bool fromDisk) {
    auto routine = [](ImageLoder& loader, Engine::World& world, std::string source, TextureUrlCallback done,
                      bool toMemory, bool toDisk, bool fromFile) -> Engine::Routine {
        // Downloads and cached "file://" pictures alike come through the transport.
        const std::string from = fromFile ? loader.GetCahePath(source) : source;
        Net::HttpRequest request;
        request.url = from;
        std::optional<Net::HttpResponse> answer;
        co_await Net::AwaitExchange(world, std::move(request), answer);
        std::optional<Engine::PixelImage> pixels;
        if (answer->Succeeded()) {
            const auto* data = reinterpret_cast<const std::uint8_t*>(answer->body.data());
            pixels = world.Service<Engine::ImageCoding>().Codec().Decode({data, answer->body.size()});
        }
        if (!pixels && fromFile) {
            loader.Forget(source);
            loader.Load(std::move(source), std::move(done), toMemory, toDisk, false);
            co_return;
        }
        if (!pixels) {
            Engine::Log::Warning("doload image fail url:" + from);
            co_return;
        }
        const Texture texture =
            Engine::Sprite::FromPixels(from, std::make_shared<const Engine::PixelImage>(std::move(*pixels)));
        if (done) {
            done(texture, from);
        }
        if (toMemory) {
            loader.Cache(from, texture);
        }
        if (toDisk && !fromFile) {
            loader.Store(from, texture);
        }
    };
    CoroutineManager::Instance().StartCoroutine(
        routine(*this, *_world, std::move(url), std::move(callback), cacheToMemory, cacheToLocal, fromDisk));
}

// A cache file that cannot be read or decoded would fail on every later start: it goes, and the
// picture is downloaded again.
void ImageLoder::Forget(const std::string& url) const {
    std::error_code error;
    std::filesystem::remove(GetPath(url), error);
    Engine::Log::Warning("ImageLoder: the cache file of " + url + " is unreadable" +
                         (error ? " and cannot be deleted (" + error.message() + ")" : "; deleted") +
                         "; downloading it again");
}

// Written beside its place and renamed into it, so a crash or a full disk mid-write leaves the
// old file or none, never half a picture.
void ImageLoder::Store(const std::string& url, const Texture& texture) const {
    const auto format = IsJpegUrl(url) ? Engine::ImageFormat::Jpeg : Engine::ImageFormat::Png;
    const auto encoded = _world->Service<Engine::ImageCoding>().Codec().Encode(*texture->pixels, format);
    if (!encoded) {
        Engine::Log::Warning("ImageLoder: cannot encode the picture of " + url);
        return;
    }
    const std::filesystem::path path = GetPath(url);
    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(encoded->data()),
                   static_cast<std::streamsize>(encoded->size()));
        file.close();
        if (!file) {
            Engine::Log::Warning("ImageLoder: cannot write the cache file of " + url);
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) {
        Engine::Log::Warning("ImageLoder: cannot write the cache file of " + url + ": " + error.message());
        std::filesystem::remove(partial, error);
    }
}

void ImageLoder::Cache(const std::string& url, const Texture& texture) {
    // A full cache makes room by dropping its oldest entry but does not keep the newcomer.
    if (static_cast<int>(_allLoadsTexture.size()) > _maxCacheCount) {
        _allLoadsTexture.erase(_allLoadsTexture.begin());
        return;
    }
    _allLoadsTexture.push_back({url, texture});
}

std::filesystem::path ImageLoder::CacheFolder() const {
    // A world that keeps no files (a test without a data folder) caches in the temporary folder
    // rather than wherever the process happens to run.
    const std::filesystem::path& data = _world->PersistentDataPath();
    const std::filesystem::path root =
        data.empty() ? std::filesystem::temp_directory_path() / "varnex" : data;
    return root / "Caches" / "Image";
}

}  // namespace OrventFramework
