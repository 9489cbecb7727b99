/*
 * Decides which lesson is due on a level and grants the free tool use that comes with it. A table
 * ties each tool to a level and a stored step name. BeginToolLesson finds the level's tool, lets
 * Begin check and mark its step, and only then sets _freeTool, which TakeFreeUse empties.
 */
#include "game/onboarding.h"

#include <array>

#include "game/prefs_settings.h"

namespace Varnex {
namespace {

struct ToolLesson {
    HelpButtonType tool;
    int levelId;
    std::string_view step;
};

// One tool a level, after the first level's lesson, in the order a stuck player needs them.
constexpr std::array<ToolLesson, 3> ToolLessons{{
    {HelpButtonType::Revert, 1, "ToolRevert"},
    {HelpButtonType::Tip, 2, "ToolTip"},
    {HelpButtonType::Shuffle, 3, "ToolShuffle"},
}};

std::string_view StepOf(HelpButtonType tool) {
    for (const ToolLesson& lesson : ToolLessons) {
        if (lesson.tool == tool) {
            return lesson.step;
        }
    }
    return {};
}

}  // namespace

std::optional<HelpButtonType> Onboarding::ToolTaughtOn(int levelId) {
    for (const ToolLesson& lesson : ToolLessons) {
        if (lesson.levelId == levelId) {
            return lesson.tool;
        }
    }
    return std::nullopt;
}

bool Onboarding::Begin(std::string_view step) {
    if (!_enabled || PrefsSettings::OnboardingShown(step)) {
        return false;
    }
    PrefsSettings::MarkOnboardingShown(step);
    return true;
}

bool Onboarding::BeginToolLesson(int levelId) {
    const std::optional<HelpButtonType> tool = ToolTaughtOn(levelId);
    // Begin marks the step as shown, so it runs only once a tool has been found for the level.
    if (!tool || !Begin(StepOf(*tool))) {
        return false;
    }
    _freeTool = tool;
    return true;
}

bool Onboarding::TakeFreeUse(HelpButtonType tool) {
    // An empty _freeTool differs from every tool, so this also covers having no free use.
    if (_freeTool != tool) {
        return false;
    }
    _freeTool.reset();
    return true;
}

}  // namespace Varnex
