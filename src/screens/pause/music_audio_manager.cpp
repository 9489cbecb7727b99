/*
 * Keeps one background track playing and copes with a track that cannot be loaded yet. Instance()
 * finds or makes the player, Awake decides whether it may stay, and PlayMusic puts a clip on the
 * audio source. A null clip arms a countdown, and Update then asks BGM() again until the track
 * loads. OnDestroy gives up the registration so that a later player can claim it.
 */
#include "screens/pause/music_audio_manager.h"

#include <utility>

#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace Varnex {

MusicAudioManager::MusicAudioManager(std::string trackPath)
    : RegisteredInstance(ClaimLater{}), _trackPath(std::move(trackPath)) {}

MusicAudioManager& MusicAudioManager::Instance() {
    if (MusicAudioManager* registered = InstanceOrNull()) {
        return *registered;
    }
    Engine::World& world = Engine::World::Current();
    const auto found = world.FindComponents<MusicAudioManager>(true);
    if (!found.empty()) {
        return *found.front();
    }
    Engine::GameObject& object = world.CreateObject(ObjectName);
    object.AddComponent<Engine::AudioSource>();
    return object.AddComponent<MusicAudioManager>(TrackPath);
}

void MusicAudioManager::Awake() {
    if (!ClaimInstance()) {
        GetWorld().Destroy(GetGameObject());
        return;
    }
    GetGameObject().DontDestroyOnLoad();
}

void MusicAudioManager::OnEnable() {
    _audioSource = Engine::RefTo(SourceOrAdd());
}

void MusicAudioManager::Update() {
    if (!_awaitingTrack) {
        return;
    }
    // Unscaled time keeps the search for the track going while the game's time scale is zero.
    _retryIn -= GetWorld().Time().unscaledDeltaTime;
    if (_retryIn > 0.0f) {
        return;
    }
    _retryIn = TrackRetrySeconds;
    if (BGM()) {
        PlayMusic(_musicBgn);
    }
}

const Engine::AudioClipRef& MusicAudioManager::BGM() {
    // A failed load leaves the member null, so the next call tries again; a loaded clip is kept.
    if (!_musicBgn && !_trackPath.empty()) {
        _musicBgn = GetWorld().GetResources().LoadClip(_trackPath);
    }
    return _musicBgn;
}

void MusicAudioManager::OnDestroy() {
    ReleaseInstance();
}

void MusicAudioManager::PlayMusic(const Engine::AudioClipRef& music) {
    Engine::AudioSource& source = SourceOrAdd();
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    _awaitingTrack = music == nullptr;
    _retryIn = TrackRetrySeconds;
}

void MusicAudioManager::StopMusic(const Engine::AudioClipRef& music) {
    Engine::AudioSource& source = SourceOrAdd();
    source.SetClip(music);
    source.Stop();
    // Without this, a retry still pending would start the music again after it was stopped.
    _awaitingTrack = false;
}

Engine::AudioSource& MusicAudioManager::SourceOrAdd() {
    if (_audioSource) {
        return *_audioSource;
    }
    if (auto* own = GetGameObject().GetComponent<Engine::AudioSource>()) {
        return *own;
    }
    return GetGameObject().AddComponent<Engine::AudioSource>();
}

}  // namespace Varnex
