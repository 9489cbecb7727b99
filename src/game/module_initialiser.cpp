/*
 * Asks the world for both settings services, PrefsSettings ahead of GameSettings, purely for the
 * effect of the request.
 */
#include "game/module_initialiser.h"

#include "game/game_settings.h"
#include "game/prefs_settings.h"
#include "platform/engine/world.h"

namespace Varnex {

void ModuleInitialiser::Init(Engine::World& world) {
    world.Service<PrefsSettings>();
    world.Service<GameSettings>();
}

}  // namespace Varnex
