/*
 * Answers the TouTiao launch questions by comparing GetLaunchFrom and GetLocation with fixed
 * names, so both checks follow those two getters. The scene calls log and drop their callbacks; no
 * flow may wait on them.
 */
#include "sdk/platform/editor_minigame/tt_util.h"

#include "framework/utility/debug.h"

namespace OrventSDK {

using OrventFramework::Utility::Debug;

TTUtil& TTUtil::Instance() {
    return Engine::World::Current().Service<TTUtil>();
}

std::string TTUtil::GetLaunchFrom() const {
    return {};
}

std::string TTUtil::GetLocation() const {
    return {};
}

bool TTUtil::IsLaunchFrom() const {
    return GetLaunchFrom() == HomepageLaunch;
}

bool TTUtil::IsSidebarCard() const {
    return GetLocation() == SidebarCardLocation;
}

void TTUtil::CheckScene(SceneSuccess, SceneFail, SceneComplete) {
    Debug::Log("check scene error,do not support");
}

void TTUtil::NavigateToScene(SceneComplete, SceneFail, SceneComplete) {
    Debug::Log("navigate to scene error,do not support");
}

}  // namespace OrventSDK
