#pragma once

namespace Varnex {

// The three help tools; the values are stored and shown, so they never change.
enum class HelpButtonType { Revert = 0, Tip = 1, Shuffle = 2 };

}  // namespace Varnex
