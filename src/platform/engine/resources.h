#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/sprite.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// Assets by path, the way the game names them: without extension, relative to the asset folder.
// Object templates and clips are registered by the code that builds them; texts and pictures
// can also come from files. A missing asset gives an empty answer, and one log line for the
// whole run however often it is asked for (the music player looks for its track every half
// second until it appears).
class Resources final {
  public:
    using TemplateBuilder = std::function<GameObject&(World&, Transform* parent)>;

    Resources(World& world, std::filesystem::path assetDirectory);

    const std::filesystem::path& AssetDirectory() const { return _assetDirectory; }

    // The file at that path as it is, or with ".txt", ".json" or ".csv" appended.
    std::optional<std::string> LoadText(std::string_view path) const;

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    void RegisterSprite(std::string path, SpriteRef sprite);
    // A registered sprite, else a PNG or JPEG file at that path.
    SpriteRef LoadSprite(std::string_view path);

    void RegisterClip(std::string path, AudioClipRef clip);
    // A registered clip, else a WAV or OGG file at that path, which the audio backend opens.
    AudioClipRef LoadClip(std::string_view path);

  private:
    void ReportMissing(std::string_view what, std::string_view path) const;
    std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                  std::initializer_list<std::string_view> extensions) const;

    World* _world;
    std::filesystem::path _assetDirectory;
    std::map<std::string, TemplateBuilder, std::less<>> _templates;
    std::map<std::string, SpriteRef, std::less<>> _sprites;
    std::map<std::string, AudioClipRef, std::less<>> _clips;
    // The lines already written about missing assets.
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace Engine
