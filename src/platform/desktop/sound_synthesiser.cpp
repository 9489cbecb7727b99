#include "platform/desktop/sound_synthesiser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/engine/resources.h"

namespace Desktop {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kPeak = 0.7f;

// Frequency of a note counted in semitones from A4 (440 Hz).
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}
// A few named notes, in semitones from A4.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12,
              C6 = 15, E6 = 19, G6 = 22, C7 = 27;

struct Voice {
    double frequency = 440.0;
    float amplitude = 0.5f;
    float attack = 0.005f;  // seconds to full level
    float decay = 6.0f;     // exponential fall per second after the attack
    float release = 0.02f;  // linear fade at the note's end
    // Relative amplitudes of partials; a partial's frequency ratio is its harmonic number unless
    // ratios gives another (bell-like voices use inharmonic ones).
    std::array<float, 5> harmonics = {1.0f};
    std::array<float, 5> ratios = {};
    float sweep = 0.0f;   // frequency multiplier change per second (a pop's rising pitch)
    float detune = 0.0f;  // a second oscillator this many cents up, for soft pads
};

// sin() of a phase in turns, from a table with linear interpolation: the music needs some ten
// million values and the table's error (below 1e-6) is far under what 16-bit samples can hold.
double TableSine(double turns) {
    constexpr int kSize = 4096;
    static const std::vector<float> table = [] {
        std::vector<float> values(kSize + 1);
        for (int i = 0; i <= kSize; ++i) {
            values[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSize));
        }
        return values;
    }();
    const double position = (turns - std::floor(turns)) * kSize;
    const auto index = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

// A mono mixing buffer. Notes may be written circularly so a loop's tails wrap onto its start.
class Track {
  public:
    Track(float seconds, bool circular, int sampleRate = SoundSynthesiser::kSampleRate)
        : _samples(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate))),
          _circular(circular),
          _sampleRate(sampleRate) {}

    void Add(float start, float length, const Voice& voice) {
        const auto rate = static_cast<double>(_sampleRate);
        const auto first = static_cast<std::ptrdiff_t>(start * rate);
        const auto count = static_cast<std::ptrdiff_t>(length * rate);
        const auto size = static_cast<std::ptrdiff_t>(_samples.size());
        const double detuneRatio = std::pow(2.0, voice.detune / 1200.0);
        // The decay advances by one factor a sample: exp per sample made the music take longer to
        // make than the window to open.
        const double fallStep = std::exp(-voice.decay / rate);
        double fall = 1.0;
        double phase = 0.0;
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            phase += voice.frequency * (1.0 + voice.sweep * t) / rate;
            if (t > voice.attack) {
                fall *= fallStep;
            }
            std::ptrdiff_t at = first + i;
            if (_circular) {
                at = ((at % size) + size) % size;
            } else if (at < 0 || at >= size) {
                continue;
            }
            const double rise = voice.attack > 0.0f ? std::min(1.0, t / voice.attack) : 1.0;
            const double end = std::clamp((length - t) / voice.release, 0.0, 1.0);
            const double value = Oscillator(voice, phase) +
                                 (voice.detune != 0.0f ? Oscillator(voice, phase * detuneRatio) : 0.0);
            _samples[static_cast<std::size_t>(at)] +=
                static_cast<float>(value * rise * fall * end) * voice.amplitude;
        }
    }

    Engine::AudioClip Finish(std::string name) {
        float peak = 0.0f;
        for (float sample : _samples) {
            peak = std::max(peak, std::abs(sample));
        }
        const float gain = peak > 0.0f ? kPeak / peak : 0.0f;
        Engine::AudioClip clip;
        clip.name = std::move(name);
        clip.sampleRate = _sampleRate;
        clip.channels = 1;
        clip.samples.reserve(_samples.size());
        for (float sample : _samples) {
            clip.samples.push_back(static_cast<std::int16_t>(std::lround(sample * gain * 32767.0f)));
        }
        return clip;
    }

  private:
    static double Oscillator(const Voice& voice, double phase) {
        double value = 0.0;
        for (std::size_t i = 0; i < voice.harmonics.size(); ++i) {
            if (voice.harmonics[i] != 0.0f) {
                const double multiple =
                    voice.ratios[i] != 0.0f ? voice.ratios[i] : static_cast<double>(i + 1);
                value += voice.harmonics[i] * TableSine(phase * multiple);
            }
        }
        return value;
    }

    std::vector<float> _samples;
    bool _circular;
    int _sampleRate;
};

Voice Bell(int note, float amplitude) {
    return {.frequency = Note(note),
            .amplitude = amplitude,
            .attack = 0.002f,
            .decay = 5.0f,
            .release = 0.05f,
            .harmonics = {1.0f, 0.35f, 0.15f},
            .ratios = {1.0f, 2.76f, 5.4f}};
}

Voice Brass(int note, float amplitude) {
    return {.frequency = Note(note),
            .amplitude = amplitude,
            .attack = 0.03f,
            .decay = 1.2f,
            .release = 0.08f,
            .harmonics = {1.0f, 0.5f, 0.33f, 0.2f, 0.1f}};
}

Voice Soft(int note, float amplitude, float decay) {
    return {.frequency = Note(note),
            .amplitude = amplitude,
            .attack = 0.02f,
            .decay = decay,
            .release = 0.1f,
            .harmonics = {1.0f, 0.2f}};
}

}  // namespace

Engine::AudioClip SoundSynthesiser::Tap() const {
    Track track(0.09f, false);
    // A damped body resonance plus a higher knock reads as wood rather than a beep.
    track.Add(0.0f, 0.09f,
              {.frequency = 820.0,
               .amplitude = 0.6f,
               .attack = 0.001f,
               .decay = 55.0f,
               .release = 0.01f,
               .harmonics = {1.0f, 0.3f},
               .ratios = {1.0f, 2.3f}});
    track.Add(
        0.0f, 0.03f,
        {.frequency = 2400.0, .amplitude = 0.25f, .attack = 0.0005f, .decay = 140.0f, .release = 0.005f});
    return track.Finish("tap");
}

Engine::AudioClip SoundSynthesiser::Merge() const {
    Track track(0.75f, false);
    const int notes[] = {E6, G6, C7};
    for (int i = 0; i < 3; ++i) {
        track.Add(0.07f * static_cast<float>(i), 0.75f - 0.07f * static_cast<float>(i), Bell(notes[i], 0.5f));
    }
    return track.Finish("merge");
}

Engine::AudioClip SoundSynthesiser::Win() const {
    Track track(0.8f, false);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.08f * static_cast<float>(i);
        track.Add(start, 0.8f - start, Bell(notes[i], 0.45f));
    }
    return track.Finish("win");
}

Engine::AudioClip SoundSynthesiser::LevelComplete() const {
    Track track(1.55f, false);
    const struct {
        float start;
        float length;
        int note;
    } fanfare[] = {{0.0f, 0.16f, G4}, {0.16f, 0.16f, C5}, {0.32f, 0.16f, E5},
                   {0.48f, 0.3f, G5}, {0.8f, 0.14f, E5},  {0.94f, 0.6f, G5}};
    for (const auto& note : fanfare) {
        track.Add(note.start, note.length, Brass(note.note, 0.4f));
    }
    // The closing chord under the last note.
    for (int note : {C5, E5, C4}) {
        track.Add(0.94f, 0.6f, Soft(note, 0.2f, 2.0f));
    }
    return track.Finish("level_complete");
}

Engine::AudioClip SoundSynthesiser::LevelFailed() const {
    Track track(1.3f, false);
    const int notes[] = {E5, D5, C5, A4};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.25f * static_cast<float>(i);
        track.Add(start, i == 3 ? 0.55f : 0.3f, Soft(notes[i], 0.4f, i == 3 ? 3.0f : 5.0f));
    }
    return track.Finish("level_failed");
}

Engine::AudioClip SoundSynthesiser::Button() const {
    Track track(0.08f, false);
    track.Add(0.0f, 0.08f,
              {.frequency = 520.0,
               .amplitude = 0.6f,
               .attack = 0.002f,
               .decay = 45.0f,
               .release = 0.01f,
               .harmonics = {1.0f, 0.15f},
               .sweep = 6.0f});
    return track.Finish("button");
}

Engine::AudioClip SoundSynthesiser::Music() const {
    // 96 beats a minute, eight bars of four: 20 seconds. Pads and melody are written circularly,
    // so tails that pass the end sound at the start and the loop has no seam.
    constexpr float kBeat = 0.625f;
    constexpr int kBars = 8;
    Track track(kBeat * 4.0f * kBars, true, kMusicSampleRate);
    const int chords[4][3] = {
        {C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, D4, G4 - 12 + 7}};
    for (int bar = 0; bar < kBars; bar += 2) {
        const float start = static_cast<float>(bar) * 4.0f * kBeat;
        for (int note : chords[(bar / 2) % 4]) {
            track.Add(start, 8.0f * kBeat + 1.0f,
                      {.frequency = Note(note),
                       .amplitude = 0.12f,
                       .attack = 1.2f,
                       .decay = 0.08f,
                       .release = 1.4f,
                       .harmonics = {1.0f, 0.25f},
                       .detune = 7.0f});
        }
        track.Add(start, 8.0f * kBeat, Soft(chords[(bar / 2) % 4][0] - 12, 0.18f, 0.5f));
    }
    // A slow pentatonic line, one note on most beats, resting at each phrase end.
    const int melody[] = {E5, G5, A5, G5, E5, D5, C5, -99, C5, D5, E5, G5, E5, D5, C5, -99,
                          A4, C5, D5, E5, D5, C5, A4, -99, G4, A4, C5, D5, E5, D5, C5, -99};
    for (int beat = 0; beat < 32; ++beat) {
        if (melody[beat] != -99) {
            track.Add(static_cast<float>(beat) * kBeat, kBeat * 1.8f, Soft(melody[beat], 0.2f, 2.2f));
        }
    }
    return track.Finish("music");
}

std::vector<std::pair<std::string, Engine::AudioClipRef>> SoundSynthesiser::All() const {
    const std::pair<const char*, Engine::AudioClip (SoundSynthesiser::*)() const> sounds[] = {
        {"tap", &SoundSynthesiser::Tap},
        {"merge", &SoundSynthesiser::Merge},
        {"win", &SoundSynthesiser::Win},
        {"level_complete", &SoundSynthesiser::LevelComplete},
        {"level_failed", &SoundSynthesiser::LevelFailed},
        {"button", &SoundSynthesiser::Button},
        {"music", &SoundSynthesiser::Music},
    };
    std::vector<std::pair<std::string, Engine::AudioClipRef>> clips;
    for (const auto& [name, make] : sounds) {
        clips.emplace_back(std::string("Audio/") + name,
                           std::make_shared<const Engine::AudioClip>((this->*make)()));
    }
    return clips;
}

void SoundSynthesiser::RegisterAll(Engine::Resources& resources) const {
    for (auto& [path, clip] : All()) {
        resources.RegisterClip(path, std::move(clip));
    }
}

}  // namespace Desktop
