// The economy assets (game settings, progress defaults, daily rewards) are files an author or a
// modder edits: with any content (NUL-separated in the input) the game must start on what it can
// read, without a crash or an exception.
#include <cstddef>
#include <cstdint>

#include "fuzz_input.h"
#include "game/game_settings.h"
#include "game/help_button_type.h"
#include "game/prefs_settings.h"
#include "platform/engine/log.h"
#include "screens/daily/daily_screen_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    static const auto folder = FuzzInput::ScratchFolder("game-assets");
    const auto pieces = FuzzInput::Split(FuzzInput::Text(data, size), 3);
    FuzzInput::WriteFile(folder / "settings" / "game_settings.json", pieces[0]);
    FuzzInput::WriteFile(folder / "settings" / "prefs_settings.json", pieces[1]);
    FuzzInput::WriteFile(folder / "settings" / "daily_rewards.json", pieces[2]);
    Engine::World world({.assetDirectory = folder});
    world.Service<Varnex::GameSettings>();
    for (int draw = 0; draw < 4; ++draw) {
        Varnex::GameSettings::DrawMatchPayout(world.Random());
    }
    for (const auto type :
         {Varnex::HelpButtonType::Revert, Varnex::HelpButtonType::Tip, Varnex::HelpButtonType::Shuffle}) {
        Varnex::GameSettings::GetHelpButtonCost(type);
    }
    world.Service<Varnex::PrefsSettings>();
    Varnex::DailyScreenBuilder::LoadRewards(world);
    return 0;
}
