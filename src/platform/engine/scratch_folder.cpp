/*
 * Ties a temporary directory to an object's lifetime: mkdtemp fills in the pattern's X's in place,
 * and only a path it created is removed later.
 */
#include "platform/engine/scratch_folder.h"

#include <stdlib.h>

#include <string>

namespace Engine {

ScratchFolder::ScratchFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) != nullptr) {
        _path = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    if (!_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
}

}  // namespace Engine
