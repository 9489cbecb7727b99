/*
 * Saves a picture in stages: Save checks the storage permission, then WriteAndIndex encodes the
 * picture, writes the file and tells the media scanner of it. WriteAndIndex reports trouble by
 * throwing, and Save turns that into the failure callback's text. The file is written within the
 * call, so the picture reference is needed only until Save returns.
 */
#include "sdk/platform/android/android_save_to_album.h"

#include <fstream>
#include <stdexcept>

#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "platform/engine/image_codec.h"
#include "platform/hosts/android_bridge.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

constexpr const char* PermissionClass = "engine.android.Permission";
constexpr const char* MediaScannerClass = "android.media.MediaScannerConnection";

}  // namespace

AndroidSaveToAlbum& AndroidSaveToAlbum::Instance() {
    return Engine::World::Current().Service<AndroidSaveToAlbum>();
}

void AndroidSaveToAlbum::Save(const Engine::PixelImage& texture, std::function<void()> suc,
                              std::function<void(const std::string&)> fail) {
    _saveSuc = std::move(suc);
    _saveFailed = std::move(fail);
    if (!HasPermission()) {
        // Neither callback runs on this path, and both stay stored until the next Save replaces
        // them.
        Debug::LogSDK("SaveImages.fail not ExternalStorageWrite Permission");
        return;
    }
    try {
        WriteAndIndex(texture);
    } catch (const std::exception& error) {
        Debug::LogSDK(std::string("SaveImages.fail ") + error.what());
        if (_saveFailed) {
            _saveFailed(error.what());
        }
        return;
    }
    if (_saveSuc) {
        _saveSuc();
    }
}

// Does not wait for the player's choice: the call that raises the request still returns false, and
// only a later call can see the grant. A Java exception also counts as no permission.
bool AndroidSaveToAlbum::HasPermission() const {
    const Hosts::AndroidJavaClass permission(*_world, PermissionClass);
    try {
        if (permission.CallStatic<bool>("HasUserAuthorizedPermission", {std::string(StoragePermission)})) {
            return true;
        }
        permission.CallStatic("RequestUserPermission", {std::string(StoragePermission)});
    } catch (const Hosts::JavaException& error) {
        Debug::LogSDK(std::string("SaveImages.permission ") + error.what());
    }
    return false;
}

void AndroidSaveToAlbum::WriteAndIndex(const Engine::PixelImage& texture) const {
    std::filesystem::create_directories(AlbumFolder);
    const std::filesystem::path file =
        AlbumFolder / ("image_" + DateTime::FormatFileStamp(DateTime::Now()) + ".png");
    const auto encoded =
        _world->Service<Engine::ImageCoding>().Codec().Encode(texture, Engine::ImageFormat::Png);
    if (!encoded) {
        throw std::runtime_error("the picture cannot be encoded as PNG");
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(encoded->data()), static_cast<std::streamsize>(encoded->size()));
    // A stream that failed to open stays failed through the write, so this one check covers both
    // cases.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
    // Closing flushes the buffered bytes first, so the scanner is not sent to a partly written
    // picture.
    out.close();
    Hosts::AndroidJavaClass(*_world, MediaScannerClass)
        .CallStatic("scanFile",
                    {std::string("currentActivity"), file.string(), std::monostate{}, std::monostate{}});
}

}  // namespace OrventSDK
