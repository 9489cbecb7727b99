#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/scripted_taps.h"

namespace Varnex {

// What the player or a script asked for on the command line.
struct LaunchOptions {
    int windowWidth = 540;
    int windowHeight = 960;
    std::filesystem::path dataDirectory;  // empty: the default persistent data folder
    bool headless = false;
    int frames = 0;  // 0: run until the window closes
    std::filesystem::path screenshot;
    int benchFrames = 0;
    int benchScreens = 0;  // frames timed on each screen
    int benchBare = 0;     // floor frames of a bare window, no game
    bool boardCache = true;
    bool autoplay = false;
    bool noAdsUi = false;     // adverts pay at once and show no card
    bool onboarding = false;  // with autoplay: the first-time lessons still show
    int firstLevel = 0;
    int lastLevel = -1;  // -1: through the last level
    std::optional<unsigned> seed;
    std::filesystem::path settingsFile;  // empty: VARNEX_SETTINGS, else assets/settings.json
    std::string language;                // empty: the desktop's locale
    std::string scene;                   // empty: the game's first scene
    std::string player;                  // empty: the identity of the data folder
    std::vector<ScriptedTap> taps;       // --tap X,Y@FRAME, in window pixels from the top-left
    bool showHelp = false;
};

// The command line parsed, or the one problem that stopped it (unknown option, bad value).
struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string CommandLineUsage();

}  // namespace Varnex
