/*
 * Accepts the click and exit events and leaves the text input untouched.
 */
#include "sdk/platform/editor_minigame/wechat_input.h"

namespace OrventSDK {

void WeChatInput::OnPointerClick(const Engine::PointerEventData&) {}

void WeChatInput::OnPointerExit(const Engine::PointerEventData&) {}

}  // namespace OrventSDK
