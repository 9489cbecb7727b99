/*
 * Puts the localised picture for the key into an image widget found on the same object and
 * remembered after the first lookup. A missing widget or picture is logged and ends the call, so
 * the widget keeps the picture it had.
 */
#include "framework/localisation/language_image.h"

#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace OrventFramework {

void LanguageImage::SetData() {
    if (!_image) {
        if (auto* found = GetGameObject().GetComponent<Engine::Image>()) {
            _image = Engine::RefTo(*found);
        }
    }
    if (!_image) {
        Utility::Debug::LogSDK("LanguageImage.SetData.error Image = null");
        return;
    }
    const Engine::SpriteRef sprite = LanguageManager::Instance().GetSprite(Key(), false);
    if (sprite == nullptr) {
        Utility::Debug::LogSDK("LanguageImage.SetData.error sp = null");
        return;
    }
    _image->SetSprite(sprite);
    // Each call sizes the rectangle again, since the next language's picture may have other
    // dimensions.
    if (_nativeSize) {
        if (Engine::RectTransform* rect = GetGameObject().GetRectTransform()) {
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, sprite->size.x);
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, sprite->size.y);
        }
    }
}

}  // namespace OrventFramework
