#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Net {

// Every byte but the unreserved letters, digits and "-_.~" as %XX: safe in a query value and in
// a form field.
std::string PercentEncode(std::string_view text);

// The "file://" URL of an absolute local path; a space, "#", "?" or "%" in a folder name is part
// of the path, not of the URL's syntax.
std::string FileUrl(const std::filesystem::path& path);

}  // namespace Net
