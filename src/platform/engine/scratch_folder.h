#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// A new, empty folder under the system's temporary folder for one piece of work, removed with
// everything in it when this goes; its path is empty when the folder could not be made.
class ScratchFolder final {
  public:
    // The folder's name starts with `prefix`, followed by a unique ending.
    explicit ScratchFolder(std::string_view prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace Engine
