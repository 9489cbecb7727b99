#pragma once

#include <cstdint>
#include <vector>

namespace OrventSDK::DevServer {

// Small text-free PNG pictures made at start, so the dev server ships no binary documents: a page
// of coloured bands whose colours depend on `seed`, telling the pages apart on screen.
class GeneratedPicture final {
  public:
    GeneratedPicture() = delete;

    static std::vector<std::uint8_t> Page(int seed, int width = 120, int height = 160);
};

}  // namespace OrventSDK::DevServer
