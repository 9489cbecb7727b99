#include "game/onboarding.h"

#include "game/prefs_settings.h"

namespace Varnex {

bool Onboarding::Begin(std::string_view step) {
    if (!_enabled || PrefsSettings::OnboardingShown(step)) {
        return false;
    }
    PrefsSettings::MarkOnboardingShown(step);
    return true;
}

}  // namespace Varnex
