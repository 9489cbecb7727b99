#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Helpers for UTF-8 text that may come from outside (typed, received): a malformed byte counts as
// one character of its own, so walking never stops early or runs past the end.

// The byte length of the character starting at `offset` (1 for a malformed byte).
std::size_t CharLength(std::string_view text, std::size_t offset);
// The code point starting at `offset`, U+FFFD for a malformed byte.
char32_t DecodeAt(std::string_view text, std::size_t offset);
std::size_t CountCharacters(std::string_view text);
// The byte offset where the last character starts (0 for empty text).
std::size_t LastCharacterStart(std::string_view text);
// The first `count` characters.
std::string_view TakeCharacters(std::string_view text, std::size_t count);
// Malformed bytes replaced by U+FFFD; with dropControls, control characters (line breaks, tabs)
// removed as well.
std::string Sanitize(std::string_view text, bool dropControls);
// Characters drawn a full em wide: CJK ideographs and syllables, kana, full-width forms, emoji.
bool IsWide(char32_t codePoint);

}  // namespace Engine::Utf8
