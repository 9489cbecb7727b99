#pragma once

#include "game/board_frame.h"

namespace Engine {
class Canvas;
}

namespace Varnex {

// Where the HUD's parts rest, in canvas units of the portrait layout (1080 wide; 1920 or more
// tall on a phone, the height fitted on a tablet), and the area between them left to the board:
// under the level label and the pause button, above the slot bar. The tool buttons stand above the
// strip a phone's banner advert takes along the bottom edge, and the slot bar above the tools.
struct HudLayout final {
    // Below the top edge.
    static constexpr float LabelTop = 40.0f;
    static constexpr float LabelHeight = 120.0f;
    static constexpr float PauseTop = 35.0f;
    static constexpr float PauseSize = 150.0f;
    static constexpr float PauseRight = 45.0f;
    static constexpr float TopBarBottom = PauseTop + PauseSize;

    // Above the bottom edge.
    static constexpr float BannerStrip = 120.0f;
    static constexpr float ToolHeight = 220.0f;
    static constexpr float ToolsBottom = BannerStrip + 20.0f;
    static constexpr float SlotSize = 128.0f;
    static constexpr float SlotPitch = 140.0f;
    static constexpr float SlotsPanelHeight = SlotSize + 40.0f;
    static constexpr float SlotsBottom = ToolsBottom + ToolHeight + 22.0f;
    static constexpr float SlotsTop = SlotsBottom + SlotsPanelHeight;

    // Kept free between the board and the bars.
    static constexpr float BoardGap = 20.0f;
    // A tile resting in a slot leaves a rim of the slot showing.
    static constexpr float TileInSlot = SlotSize * 0.85f;

    // The board's area in screen pixels on the HUD's canvas `canvas`.
    static BoardFrame::Layout BoardFrameOn(const Engine::Canvas& canvas);
};

}  // namespace Varnex
