#pragma once

#include <any>
#include <functional>

namespace OrventFramework {

// What a dialog reports to its opener when it closes, unless a dialog reports a value of its own.
enum class UIResult { None = 0, OK = 1, Cancel = 2, Yes = 3, No = 4, Replay = 5, Next = 6 };

// The mask under a dialog: none, one that swallows taps, or one whose tap closes the dialog.
enum class PanelMaskMode { None = 0, Block = 1, ClickDisappear = 2 };

// A dialog's result may be any value; the usual one is a UIResult.
using DialogCallback = std::function<void(const std::any& result)>;

// True when `result` holds exactly this UIResult.
inline bool IsResult(const std::any& result, UIResult expected) {
    const auto* held = std::any_cast<UIResult>(&result);
    return held != nullptr && *held == expected;
}

}  // namespace OrventFramework
