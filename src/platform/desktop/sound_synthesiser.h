#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/sprite.h"

namespace Engine {
class Resources;
}

namespace Desktop {

// The game's sounds, made by code at start-up so the game ships no sound files. Every clip is
// mono 16-bit PCM, starts and ends in silence (no clicks), and peaks below full scale; the music
// is a calm loop whose end runs straight into its start.
class SoundSynthesiser final {
  public:
    static constexpr int kSampleRate = 48000;
    // The music's pads and melody have nothing above a few kilohertz; half the rate halves the
    // time it takes to make at start-up.
    static constexpr int kMusicSampleRate = 24000;

    Engine::AudioClip Tap() const;            // soft wooden click
    Engine::AudioClip Merge() const;          // bright three-note chime
    Engine::AudioClip Win() const;            // short rising arpeggio
    Engine::AudioClip LevelComplete() const;  // happy fanfare
    Engine::AudioClip LevelFailed() const;    // gentle descending tones
    Engine::AudioClip Button() const;         // light pop
    Engine::AudioClip Music() const;          // looping pads and melody

    // Every clip by the path the game loads it from: "Audio/tap", "Audio/merge", "Audio/win",
    // "Audio/level_complete", "Audio/level_failed", "Audio/button" and "Audio/music".
    std::vector<std::pair<std::string, Engine::AudioClipRef>> All() const;
    void RegisterAll(Engine::Resources& resources) const;
};

}  // namespace Desktop
