/*
 * Answers each of the four requests with a failure: they ignore the success callback and hand
 * their name and fail callback to one helper, which logs the name and reports a fixed code and
 * text.
 */
#include "sdk/platform/editor_minigame/ks_util.h"

#include "framework/utility/debug.h"

namespace OrventSDK {

using OrventFramework::Utility::Debug;

KSUtil& KSUtil::Instance() {
    return Engine::World::Current().Service<KSUtil>();
}

void KSUtil::CheckCommonUse(Callback, ErrorCallback fail) {
    AnswerWithoutHost("KSUtil.CheckCommonUse", fail);
}

void KSUtil::AddCommonUse(Callback, ErrorCallback fail) {
    AnswerWithoutHost("KSUtil.AddCommonUse", fail);
}

void KSUtil::AddShortcut(Callback, ErrorCallback fail) {
    AnswerWithoutHost("KSUtil.AddShortcut", fail);
}

void KSUtil::CheckShortcut(Callback, ErrorCallback fail) {
    AnswerWithoutHost("KSUtil.CheckShortcut", fail);
}

void KSUtil::AnswerWithoutHost(std::string_view operation, const ErrorCallback& fail) {
    Debug::LogSDK(operation);
    if (fail) {
        // Runs before the request method returns, so callers must be ready for the answer during
        // their own call.
        fail(NoHostCode, NoHostText);
    }
}

}  // namespace OrventSDK
