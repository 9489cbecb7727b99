#include "platform/engine/process_state.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct Piece {
    std::string name;
    std::function<void()> reset;
    ProcessState::LeakCheck leaks;
};

struct Registry {
    std::mutex mutex;
    std::vector<Piece> pieces;
};

// Built on first use, so pieces may register from static initialisers in any order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void ProcessState::Register(std::string name, std::function<void()> reset, LeakCheck leaks) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.pieces.push_back({std::move(name), std::move(reset), std::move(leaks)});
}

std::string ProcessState::Leaks() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::string report;
    for (const Piece& piece : registry.pieces) {
        const std::string leaked = piece.leaks ? piece.leaks() : std::string();
        if (!leaked.empty()) {
            report += piece.name + ": " + leaked + "\n";
        }
    }
    return report;
}

void ProcessState::ResetAll() {
    Registry& registry = TheRegistry();
    // Reset outside the lock, so that a reset may use any piece, even one that registers itself on
    // first use.
    std::vector<Piece> pieces;
    {
        std::lock_guard lock(registry.mutex);
        pieces = registry.pieces;
    }
    for (const Piece& piece : pieces) {
        piece.reset();
    }
}

}  // namespace Engine
