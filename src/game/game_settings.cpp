/*
 * Loads the economy numbers once, in the constructor, and answers price and payout questions from
 * them afterwards. Each field is checked on its own, so one bad entry leaves the others in force.
 * The static getters go through Instance(), so the service has to be created before they are
 * called.
 */
#include "game/game_settings.h"

#include <nlohmann/json.hpp>
#include <string>

#include "framework/utility/debug.h"
#include "platform/engine/resources.h"
#include "services/vocabulary/json_fields.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;

// A field of the asset; a missing or mistyped one keeps 0 (nothing paid, nothing charged) with a log line.
template <class T>
void ReadField(const nlohmann::json& asset, const char* name, T& field) {
    const auto found = asset.find(name);
    // The range test comes before the conversion because get<T>() would convert a number that does
    // not fit without reporting it.
    if (found == asset.end() || !found->is_number() || !OrventSDK::JsonFields::FitsNumber<T>(*found)) {
        Debug::LogError(std::string("GameSettings.Load.") + name +
                        " is missing, not a number or out of range; using 0");
        return;
    }
    field = found->get<T>();
}

}  // namespace

GameSettings::GameSettings(Engine::World& world) {
    const auto text = world.GetResources().LoadText("settings/game_settings");
    // With exceptions turned off, malformed text parses to a discarded value. That is not an
    // object, and neither is the null value used for a missing asset, so both end in the branch
    // below.
    const auto asset = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!asset.is_object()) {
        Debug::LogError(
            "GameSettings.Load = settings/game_settings is missing or not a JSON object; using 0 everywhere");
        return;
    }
    ReadField(asset, "coinsForMatch", _coinsForMatch);
    ReadField(asset, "coinsForMatchChance", _coinsForMatchChance);
    ReadField(asset, "coinsForAd", _coinsForAd);
    ReadField(asset, "revertCost", _revertCost);
    ReadField(asset, "tipCost", _tipCost);
    ReadField(asset, "shuffleCost", _shuffleCost);
}

int GameSettings::GetHelpButtonCost(HelpButtonType type) {
    const GameSettings& settings = Instance();
    switch (type) {
        case HelpButtonType::Revert:
            return settings._revertCost;
        case HelpButtonType::Tip:
            return settings._tipCost;
        case HelpButtonType::Shuffle:
            return settings._shuffleCost;
    }
    return 0;
}

int GameSettings::DrawMatchPayout(Engine::RandomSource& random) {
    const GameSettings& settings = Instance();
    // A chance of 0.25 pays on a draw of 0.2 but not on 0.25 itself.
    return settings._coinsForMatchChance > random.Value() ? settings._coinsForMatch : 0;
}

}  // namespace Varnex
