#pragma once

#include <filesystem>
#include <glm/vec2.hpp>

namespace Desktop {

// Writes what the current framebuffer shows as a PNG file. False with one log line when the
// pixels cannot be read or the file cannot be written.
bool WriteScreenshot(const std::filesystem::path& file, glm::ivec2 size);

}  // namespace Desktop
