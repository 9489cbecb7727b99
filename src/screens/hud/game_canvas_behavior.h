#pragma once

#include <vector>

#include "game/help_button_type.h"
#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
class Text;
}  // namespace Engine

namespace Varnex {

class CoinCounter;
class HelpButtonBehavior;
class SettingAudioButton;

// The heads-up display over the board while a level is played: the level label, the pause button,
// the slot bar panel and the three tool buttons. Its canvas's input receiver is the one switch
// that keeps the player's taps off the board while something animates.
class GameCanvasBehavior final : public Engine::Component,
                                 public Engine::RegisteredInstance<GameCanvasBehavior> {
  public:
    // The scene pieces the HUD drives.
    struct Parts {
        Engine::Canvas& gameCanvas;
        Engine::Canvas& slotsCanvas;
        Engine::CanvasGroup& gameCanvasGroup;
        Engine::CanvasGroup& slotsCanvasGroup;
        Engine::GraphicRaycaster& raycaster;
        Engine::Text& levelNumber;
        // The level label's rectangle (its plate, with the text inside).
        Engine::RectTransform& levelNumberTransform;
        Engine::RectTransform& pauseButton;
        Engine::RectTransform& slotsTransform;
        Engine::RectTransform& buttonsTransform;
        HelpButtonBehavior& tipButton;
        HelpButtonBehavior& revertButton;
        HelpButtonBehavior& shuffleButton;
        CoinCounter& coinCounter;
    };

    explicit GameCanvasBehavior(const Parts& parts);

    const Parts& GetParts() const { return _parts; }

    static Engine::Canvas& GameCanvas() { return Instance()._parts.gameCanvas; }
    static Engine::Canvas& SlotsCavas() { return Instance()._parts.slotsCanvas; }
    static Engine::CanvasGroup& GameCanvasGroup() { return Instance()._parts.gameCanvasGroup; }
    static Engine::CanvasGroup& SlotsCanvasGroup() { return Instance()._parts.slotsCanvasGroup; }
    static Engine::RectTransform& ButtonsTransform() { return Instance()._parts.buttonsTransform; }
    static Engine::RectTransform& PauseButton() { return Instance()._parts.pauseButton; }
    static Engine::RectTransform& SlotsTransform() { return Instance()._parts.slotsTransform; }
    static Engine::RectTransform& LevelNumberTransform() { return Instance()._parts.levelNumberTransform; }
    static HelpButtonBehavior& ToolButton(HelpButtonType type);

    static bool RaycasterEnabled();
    static void SetRaycasterEnabled(bool enabled);
    // Shows a level index counted from 0 as the level the player reads, counted from 1.
    static void SetLevelNumber(int levelIndex);

    static void Show();
    static void Hide();
    // Rewrites the three tool counts from the progress store.
    static void InitButtons();

    // Handlers of the HUD's buttons.
    static void TipButton();
    static void RevertButton();
    static void ShuffleButton();
    static void PauseButon();
    static void GetSettingAudioButton();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Parts _parts;
    // The board switches the HUD's input off while its animations run and on again after them.
    Engine::Subscription _boardInput;
    // The level label is rewritten in the new language when the language changes.
    Engine::Subscription _languageChanged;
    int _levelIndex = 0;
    Engine::Subscription _tripleCleared;
    std::vector<SettingAudioButton*> _gettingAudioButtons;
};

}  // namespace Varnex
