#pragma once

#include <vector>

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

// The slot bar: the picked tiles in slot order (tiles still flying are already in it), kept so
// that the tiles of one kind stand together. A tile flies to its slot, the tiles behind it close
// up, and when the third tile of a run lands the three vanish and may pay coins. A landing that
// leaves the bar full, unmatched and still loses the level.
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
    static bool IsEmpty() { return Instance()._objectsInSlots.empty(); }
    // The bar list in slot order.
    static const std::vector<MatchableObjectBehavior*>& ObjectsInSlots() {
        return Instance()._objectsInSlots;
    }
    // The tile Revert would send back, or null.
    static MatchableObjectBehavior* LastPickedObject() { return Instance()._lastPickedObject; }
    static void ClearLastPickedObject() { Instance()._lastPickedObject = nullptr; }

    // Inserts a picked tile after the run of its kind and flies it there.
    static void SubmitToSlot(MatchableObjectBehavior& tile);
    static int CalculateIndexSlots(const MatchableObjectBehavior& tile);
    // After a landing: removes the triple the landed tile completes, if it does.
    static bool CheckMatch(MatchableObjectBehavior& tile);
    static void RemoveMatch(int start);
    static int GetSlotsAvailable();
    static int AmountInSlots(const MatchableObject* kind);
    // The first kind met twice walking the bar in order, or null.
    static const MatchableObject* GetMatchableOfTwo();
    // The kind of a random tile of the bar, or null when it is empty.
    static const MatchableObject* GetRandomMatchableInSlots();

    // Sends the last picked tile back to its cell; false when there is nothing to revert.
    static bool Revert();
    static void ReturnThreeLast();
    // Shrinks the bar's tiles away and empties it; DisposeQuickly does the same at once.
    static void Dispose();
    static void DisposeQuickly();

  private:
    void Land(MatchableObjectBehavior& tile);
    // Moves the tile to slot `slot`, or, while it is still flying, makes that its next move.
    void MoveToSlot(MatchableObjectBehavior& tile, int slot);
    void CloseUpFrom(int first);
    void CloseUpLater(int first);
    Engine::Vector3 SlotPosition(int slot) const;
    bool AnyInFlight() const;
    void StopFlights();

    std::vector<Engine::Ref<Engine::Image>> _slots;
    std::vector<MatchableObjectBehavior*> _objectsInSlots;
    MatchableObjectBehavior* _lastPickedObject = nullptr;
};

}  // namespace Varnex
