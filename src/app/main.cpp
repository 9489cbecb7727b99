#include "platform/engine/log.h"

int main() {
    Engine::Log::Info("Varnex Tiles: the engine is being built.");
    return 0;
}
