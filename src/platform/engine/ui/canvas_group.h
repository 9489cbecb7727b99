#pragma once

#include "platform/engine/component.h"

namespace Engine {

// Settings shared by an element and everything below it: the alpha multiplies into every graphic
// underneath (nested groups multiply too), and switching interactable or blocksRaycasts off
// makes the whole subtree inert to the pointer, however the elements themselves are set.
class CanvasGroup final : public Component {
  public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    // Stops the settings of groups further up from reaching this subtree.
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace Engine
