/*
 * Reads the pacing limits from the settings and decides whether an interstitial may show. Both
 * public checks pass through one gate and share its state. An advert granted to either therefore
 * restarts the time and level waits for both.
 */
#include "platform/hosts/interstitial_pacing.h"

#include <utility>

#include "platform/engine/log.h"

namespace Hosts {
namespace {

template <class T>
void Read(const nlohmann::json& rules, const char* key, T& value) {
    const auto found = rules.find(key);
    if (found == rules.end()) {
        return;
    }
    // Zero is accepted and lifts its limit. A fraction read into an int loses its decimals, so 2.5
    // becomes 2.
    if (!found->is_number() || found->template get<double>() < 0) {
        Engine::Log::Warning(std::string("DesktopAndroidShell: interstitials.") + key +
                             " is not a number of zero or more; the shell keeps its default");
        return;
    }
    value = found->template get<T>();
}

}  // namespace

InterstitialRules InterstitialRules::FromSettings(const nlohmann::json& settings) {
    InterstitialRules rules;
    const auto found = settings.find("interstitials");
    if (found == settings.end() || !found->is_object()) {
        return rules;
    }
    Read(*found, "freeSessions", rules.freeSessions);
    Read(*found, "secondsBetween", rules.secondsBetween);
    Read(*found, "levelsBetween", rules.levelsBetween);
    return rules;
}

InterstitialPacing::InterstitialPacing(InterstitialRules rules, int session)
    : _rules(std::move(rules)), _session(session) {}

bool InterstitialPacing::AllowAfterLevel(double now) {
    return Allow(now, true);
}

bool InterstitialPacing::AllowElsewhere(double now) {
    return Allow(now, false);
}

bool InterstitialPacing::Allow(double now, bool levelFinished) {
    // Counted before any refusal, so levels finished during a wait still add up. With the defaults
    // in session 2, levels ending at 40, 80 and 120 seconds answer no, no, yes.
    if (levelFinished) {
        ++_levelsSinceLast;
    }
    if (_session <= _rules.freeSessions) {
        return false;
    }
    if (now - _lastShownAt < _rules.secondsBetween) {
        return false;
    }
    if (levelFinished && _levelsSinceLast < _rules.levelsBetween) {
        return false;
    }
    _lastShownAt = now;
    _levelsSinceLast = 0;
    return true;
}

}  // namespace Hosts
