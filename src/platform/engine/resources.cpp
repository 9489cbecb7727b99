/*
 * Finds assets by path: sprites and clips first among the registered ones and then as files under
 * the asset folder, texts only as files, templates only by registration. Sprites and clips found
 * on disk go into the same maps as registered ones, so later requests skip the file search. A load
 * that finds nothing goes through ReportMissing, which logs each distinct line once.
 */
#include "platform/engine/resources.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/engine/log.h"

namespace Engine {

Resources::Resources(World& world, std::filesystem::path assetDirectory)
    : _world(&world), _assetDirectory(std::move(assetDirectory)) {}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = FindFile(path, {"", ".txt", ".json", ".csv"});
    if (!file) {
        ReportMissing("Resources.LoadText: no text asset", path);
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    // For an empty file the insertion above sets the fail bit on contents, not on stream, so the
    // result is an empty string rather than nothing.
    if (!stream || stream.bad()) {
        Log::Warning("Resources.LoadText: cannot read \"" + file->string() + "\"");
        return std::nullopt;
    }
    return std::move(contents).str();
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    _templates[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const {
    return _templates.find(path) != _templates.end();
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    const auto found = _templates.find(path);
    if (found == _templates.end()) {
        ReportMissing("Resources.Instantiate: no template", path);
        return nullptr;
    }
    // A copy: the builder may register templates itself.
    const TemplateBuilder builder = found->second;
    return &builder(*_world, parent);
}

void Resources::RegisterSprite(std::string path, SpriteRef sprite) {
    _sprites[std::move(path)] = std::move(sprite);
}

SpriteRef Resources::LoadSprite(std::string_view path) {
    if (const auto found = _sprites.find(path); found != _sprites.end()) {
        return found->second;
    }
    const auto file = FindFile(path, {"", ".png", ".jpg", ".jpeg"});
    if (!file) {
        ReportMissing("Resources.LoadSprite: no sprite", path);
        return nullptr;
    }
    SpriteRef sprite = Sprite::FromFile(std::string(path), file->string());
    // Kept under the path as requested: "hero" and "hero.png" may find the same file but get
    // separate entries.
    _sprites.emplace(std::string(path), sprite);
    return sprite;
}

void Resources::RegisterClip(std::string path, AudioClipRef clip) {
    _clips[std::move(path)] = std::move(clip);
}

AudioClipRef Resources::LoadClip(std::string_view path) {
    if (const auto found = _clips.find(path); found != _clips.end()) {
        return found->second;
    }
    const auto file = FindFile(path, {"", ".wav", ".ogg"});
    if (!file) {
        ReportMissing("Resources.LoadClip: no audio clip", path);
        return nullptr;
    }
    // Only the name and the path are filled in; no audio data is read here.
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(path);
    clip->filePath = file->string();
    _clips.emplace(std::string(path), clip);
    return clip;
}

void Resources::ReportMissing(std::string_view what, std::string_view path) const {
    std::string line = std::string(what) + " \"" + std::string(path) + "\"";
    // The whole line is the key, so a path missing both as a sprite and as a clip is reported once
    // for each.
    if (!_reported.contains(line)) {
        Log::Warning(line);
        _reported.insert(std::move(line));
    }
}

std::optional<std::filesystem::path> Resources::FindFile(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    if (path.empty()) {
        return std::nullopt;
    }
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = _assetDirectory / std::string(path);
        // Appends without a separator, so "ui/title" and ".png" give "ui/title.png". The callers
        // list "" first, so a file with exactly the requested name wins over one with an added
        // extension.
        candidate += std::string(extension);
        std::error_code error;
        // With the error code argument, a candidate that cannot be examined counts as not found
        // instead of throwing.
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
