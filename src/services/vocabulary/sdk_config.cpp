/*
 * Resolves a dialog's template path on each call, so a changed reference resolution takes effect
 * at the next one.
 */
#include "services/vocabulary/sdk_config.h"

#include "framework/bootstrap/framework_config.h"

namespace OrventSDK {

std::string SDKDialogPaths::Choose(const std::string& configured, const char* landscape,
                                   const char* portrait) {
    if (!configured.empty()) {
        return configured;
    }
    const auto& resolution = OrventFramework::FrameworkConfig::Get().ReferenceResolution;
    // The comparison is strict: a square 1000 x 1000 gives portrait.
    return resolution.x > resolution.y ? landscape : portrait;
}

}  // namespace OrventSDK
