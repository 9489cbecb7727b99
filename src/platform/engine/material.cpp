/*
 * Stores a material's named floats; a name never set reads as 0, and only HasFloat tells it from a
 * stored 0.
 */
#include "platform/engine/material.h"

namespace Engine {

void Material::SetFloat(std::string_view name, float value) {
    // The map's transparent comparator finds a string_view directly, so updating an existing
    // property builds no string.
    if (auto found = _floats.find(name); found != _floats.end()) {
        found->second = value;
        return;
    }
    _floats.emplace(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
    const auto found = _floats.find(name);
    return found == _floats.end() ? 0.0f : found->second;
}

bool Material::HasFloat(std::string_view name) const {
    return _floats.find(name) != _floats.end();
}

}  // namespace Engine
