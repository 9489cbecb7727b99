#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/sprite.h"

namespace Engine {
class AudioSource;
}

namespace Varnex {

// Plays the looping background track. One player serves the whole run: it survives scene loads,
// and a second one created later (a scene that carries its own) removes itself, so the music
// never plays twice. The track is looked up by path when first needed; asked to play before the
// track exists (the runtime makes its sounds in the background), the player starts it as soon as
// it appears.
class MusicAudioManager final : public Engine::Component,
                                public Engine::RegisteredInstance<MusicAudioManager> {
  public:
    static constexpr const char* ObjectName = "MusicAudioManager";
    static constexpr const char* TrackPath = "Audio/music";

    // Seconds between looks for a track that does not exist yet.
    static constexpr float TrackRetrySeconds = 0.5f;

    explicit MusicAudioManager(std::string trackPath);

    // The registered player; else one found in the scene; else a new "MusicAudioManager" object.
    static MusicAudioManager& Instance();

    // From the start of the clip, looping.
    void PlayMusic(const Engine::AudioClipRef& music);
    void StopMusic(const Engine::AudioClipRef& music);
    // The background track, or null while it does not exist.
    const Engine::AudioClipRef& BGM();
    Engine::AudioSource* Source() const { return _audioSource.Get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Engine::AudioSource& SourceOrAdd();

    Engine::Ref<Engine::AudioSource> _audioSource;
    std::string _trackPath;
    Engine::AudioClipRef _musicBgn;
    bool _awaitingTrack = false;
    float _retryIn = 0.0f;
};

}  // namespace Varnex
