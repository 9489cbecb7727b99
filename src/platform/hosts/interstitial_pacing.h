#pragma once

#include <nlohmann/json.hpp>

namespace Hosts {

// How often the shell lets an interstitial cover the game. A player's first sessions are free of
// them (a new player who meets an advert before the game has won them over leaves), and later ones
// see at most one per so many seconds of play and one per so many finished levels.
struct InterstitialRules {
    int freeSessions = 1;
    double secondsBetween = 90.0;
    int levelsBetween = 3;

    // Reads the shell settings' "interstitials" object; a missing or malformed value keeps its default.
    static InterstitialRules FromSettings(const nlohmann::json& settings);
};

// The shell's pacing of one session. Sessions count from 1; times are seconds of play since the
// session began.
class InterstitialPacing final {
  public:
    InterstitialPacing(InterstitialRules rules, int session);

    // An interstitial asked for when a level ended: counts the level, then answers whether one may
    // show now, and if so starts the wait for the next.
    bool AllowAfterLevel(double now);
    // One asked for outside the end of a level (the pause screen): only the session and the time
    // decide.
    bool AllowElsewhere(double now);

  private:
    bool Allow(double now, bool levelFinished);

    InterstitialRules _rules;
    int _session;
    // The session began with a wait too: nobody sees an advert in their first minute and a half.
    double _lastShownAt = 0.0;
    int _levelsSinceLast = 0;
};

}  // namespace Hosts
