#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {

class Graphic;

// The base of controls the player operates (buttons, text inputs). A control is interactable when
// its own switch is on and every canvas group above it allows interaction; it shows its state by
// tinting its target graphic (by default the graphic on its own object): normal, pressed while
// the pointer holds it, or disabled.
class Selectable : public Component {
  public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed = Color::FromBytes(200, 200, 200);
        Color disabled = Color::FromBytes(200, 200, 200, 128);
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    // The event system selects the control a press lands on and deselects it when a press lands
    // elsewhere.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

  protected:
    Selectable() = default;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool Pressed() const { return _pressed; }
    void SetPressed(bool pressed);

  private:
    void ApplyTint();

    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace Engine
