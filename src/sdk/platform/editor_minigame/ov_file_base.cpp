/*
 * Reads and writes whole files and manages folders through the standard library. The text and byte
 * overloads share WriteWhole and ReadWhole, while the asynchronous reads turn the path into a file
 * URL and leave the work to HttpManager.
 */
#include "sdk/platform/editor_minigame/ov_file_base.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/world.h"
#include "platform/net/url_encoding.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {
namespace {

// Replaces whatever the file held. The parent folder must already exist, since opening a stream
// does not create it; CreateDirectory can make it first.
template <class Bytes>
bool WriteWhole(const std::string& path, const Bytes& content) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(file);
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that must
// tell them apart asks ExistsFile.
template <class Bytes>
Bytes ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A relative path is taken from the working folder, as the synchronous reads take it.
std::string FileUrl(const std::string& path) {
    // The error code overload does not throw on a failed lookup; the path is then used as it was
    // given.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return Net::FileUrl(error ? std::filesystem::path(path) : absolute);
}

}  // namespace

bool OVFileBase::Save(const std::string& path, const std::string& content) {
    return WriteWhole(path, content);
}

bool OVFileBase::Save(const std::string& path, const std::vector<std::uint8_t>& content) {
    return WriteWhole(path, content);
}

std::string OVFileBase::Read(const std::string& path) {
    return ReadWhole<std::string>(path);
}

void OVFileBase::ReadAsync(const std::string& path, TextCallback suc, TextCallback fail) {
    OrventFramework::HttpManager::Instance().Get(FileUrl(path), std::move(suc), std::move(fail));
}

void OVFileBase::ReadAsync(const std::string& path, BytesCallback suc, TextCallback fail) {
    OrventFramework::HttpManager::Instance().Get(FileUrl(path), std::move(suc), std::move(fail));
}

std::vector<std::uint8_t> OVFileBase::ReadAllBytes(const std::string& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

// A folder answers false here, and so does a path that cannot be examined.
bool OVFileBase::ExistsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// True means something was removed; a path that was already absent gives false.
bool OVFileBase::DeleteFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::remove(path, error);
}

std::string OVFileBase::GetRootDirectory() {
    return Engine::World::Current().PersistentDataPath().string();
}

bool OVFileBase::ExistsDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool OVFileBase::DeleteDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::remove_all(path, error) > 0;
}

bool OVFileBase::CreateDirectory(const std::string& path) {
    std::error_code error;
    // The return value is false for a folder that already exists, so success is judged by the
    // error code and an existing folder counts as created.
    std::filesystem::create_directories(path, error);
    return !error;
}

}  // namespace OrventSDK
