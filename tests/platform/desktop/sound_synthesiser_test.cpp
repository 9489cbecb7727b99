/*
 * Measures the generated clips sample by sample, with limits loose enough to allow retuning a
 * sound but not silence, clipping or a click. The effects share one table of clips and longest
 * lengths, and the music is checked separately because it loops. A second test registers the
 * sounds with a world's resources and loads each by path.
 */
#include "platform/desktop/sound_synthesiser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

int Peak(const Engine::AudioClip& clip) {
    int peak = 0;
    for (std::int16_t sample : clip.samples) {
        // Widened to int first, since the magnitude of -32768 doesn't fit in 16 bits.
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}

// Every sound is short, audible, below full scale and free of clicks at its ends; the music's
// end runs into its start without a jump.
TEST(SoundSynthesiserTest, ClipsAreShortCleanAndTheMusicLoopsSeamlessly) {
    const SoundSynthesiser synthesiser;
    const struct {
        Engine::AudioClip clip;
        float longestSeconds;
    } effects[] = {{synthesiser.Tap(), 0.2f},         {synthesiser.Merge(), 1.0f},
                   {synthesiser.Win(), 1.0f},         {synthesiser.LevelComplete(), 2.0f},
                   {synthesiser.LevelFailed(), 2.0f}, {synthesiser.Button(), 0.2f}};
    for (const auto& [clip, longest] : effects) {
        ASSERT_FALSE(clip.samples.empty()) << clip.name;
        EXPECT_EQ(clip.channels, 1) << clip.name;
        EXPECT_LE(clip.LengthSeconds(), longest) << clip.name;
        EXPECT_GT(Peak(clip), 16000) << clip.name;
        EXPECT_LT(Peak(clip), 32000) << clip.name;
        // A clip that starts or stops far from zero is heard as a click; 800 is about 2.4% of full
        // scale.
        EXPECT_LT(std::abs(clip.samples.front()), 800) << clip.name;
        EXPECT_LT(std::abs(clip.samples.back()), 800) << clip.name;
    }
    const Engine::AudioClip music = synthesiser.Music();
    EXPECT_NEAR(music.LengthSeconds(), 20.0f, 0.01f);
    EXPECT_LT(Peak(music), 32000);
    // When the loop repeats, the first sample follows the last, so this difference is the step
    // heard there. It may be as large as the largest step between neighbours inside the clip,
    // which the loop below finds.
    const int seam = std::abs(music.samples.back() - music.samples.front());
    int largestStep = 0;
    for (std::size_t i = 1; i < music.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    }
    EXPECT_LE(seam, largestStep) << "the loop's seam jumps more than any step inside it";
}

TEST(SoundSynthesiserTest, RegistersTheGameSoundsByTheirPaths) {
    Engine::World world;
    SoundSynthesiser().RegisterAll(world.GetResources());
    for (const char* path : {"Audio/tap", "Audio/merge", "Audio/win", "Audio/level_complete",
                             "Audio/level_failed", "Audio/button", "Audio/music"}) {
        EXPECT_TRUE(world.GetResources().LoadClip(path)) << path;
    }
}

}  // namespace
}  // namespace Desktop
