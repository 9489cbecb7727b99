#pragma once

#include <functional>
#include <vector>

#include "game/board_model.h"
#include "game/match_combo.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Image;
}

namespace Varnex {

class MatchableObject;
class MatchableObjectBehavior;

// The slot bar as the player sees it: the bar of the board's model shown in its slot markers. A
// picked tile flies to its slot, the tiles behind it close up, and when the third tile of a run
// lands the three vanish and may pay coins. A landing that leaves the bar full, unmatched and still
// loses the level.
class SlotsController final : public Engine::Component, public Engine::RegisteredInstance<SlotsController> {
  public:
    static constexpr float FlightSeconds = 0.4f;
    static constexpr float CloseUpDelaySeconds = 0.3f;
    static constexpr float CloseUpSeconds = 0.1f;
    static constexpr float ShrinkSeconds = 0.4f;

    // The slot markers in bar order; their count is the bar's capacity, and a tile resting in
    // slot i stands at marker i's world position.
    explicit SlotsController(std::vector<Engine::Image*> slots);

    static std::vector<Engine::Image*> Slots();
    static int SlotCount();
    static bool IsEmpty();
    // The bar's scene tiles in slot order (tiles still flying are already in it).
    static std::vector<MatchableObjectBehavior*> ObjectsInSlots();
    static int GetSlotsAvailable();
    static int AmountInSlots(const MatchableObject* kind);

    // Sends the last picked tile back to its cell; false when there is nothing to revert.
    static bool Revert();
    static void ReturnThreeLast();
    // Shrinks the bar's tiles away, then calls `emptied`; DisposeQuickly hides them at once.
    static void Dispose(std::function<void()> emptied);
    static void DisposeQuickly();

    // Flies a tile the board's model just put in slot `slot` there; the tiles behind it close up.
    void FlyIn(MatchableObjectBehavior& tile, BoardModel::TileId tileId, int slot);

  private:
    void Land(MatchableObjectBehavior& tile, BoardModel::TileId tileId);
    void ClearTriple(const std::vector<MatchableObjectBehavior*>& triple);
    // Moves the tile to slot `slot`, or, while it is still flying, makes that its next move.
    void MoveToSlot(MatchableObjectBehavior& tile, int slot);
    void CloseUpFrom(int first);
    void CloseUpLater(int first);
    Engine::Vector3 SlotPosition(int slot) const;
    static void StopFlights(const std::vector<MatchableObjectBehavior*>& tiles);

    std::vector<Engine::Ref<Engine::Image>> _slots;
    MatchCombo _combo;
};

}  // namespace Varnex
