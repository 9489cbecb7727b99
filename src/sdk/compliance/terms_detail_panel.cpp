/*
 * Downloads the pages of the terms and lays them out in the scroll view. Init requests them
 * together; each finished download reaches ShowPage, which fills the page's own child, grows the
 * content and has StackPages place the children again. Awake has to have found the scroll view
 * before a page can be shown.
 */
#include "sdk/compliance/terms_detail_panel.h"

#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

void TermsDetailPanel::Init(const std::any& param) {
    Dialog::Init(param);
    _height = 0.0f;
    for (int page = 1; page <= CompliancePaths::TermsPageCount; ++page) {
        LoadPage(page);
    }
}

void TermsDetailPanel::OnOkBtnClick() {
    Close(true);
}

void TermsDetailPanel::Awake() {
    _okBtn = ComplianceUi::Find<Engine::Button>(*this, "OKBtn");
    _scrollRect = ComplianceUi::Find<Engine::ScrollRect>(*this, ComplianceUi::ScrollViewPath);
    _okClick = ComplianceUi::OnClick(_okBtn, [this] { OnOkBtnClick(); });
}

void TermsDetailPanel::LoadPage(int page) {
    // The loader cannot be stopped, so a page arriving after the dialog closed finds it gone.
    OrventFramework::HttpManager::Instance().GetImageLoder().GetTexture(
        CompliancePaths::TermsPageUrl(page),
        [self = Engine::RefTo(*this), page](const Engine::SpriteRef& texture) {
            if (self) {
                self->ShowPage(page, texture);
            }
        },
        false, false);
}

void TermsDetailPanel::ShowPage(int page, const Engine::SpriteRef& texture) {
    Engine::RectTransform* content = _scrollRect ? _scrollRect->Content() : nullptr;
    // Pages count from 1 and children from 0, so page 3 belongs to child 2.
    const int index = page - 1;
    Engine::Image* image = nullptr;
    if (content != nullptr && index < content->ChildCount()) {
        image = content->GetChild(index)->GetGameObject().GetComponent<Engine::Image>();
    }
    // Also reached without a scroll view, with too few children or with a null texture; height and
    // positions then stay as they were.
    if (image == nullptr || texture == nullptr) {
        OrventFramework::Utility::Debug::LogSDK("TermsDetailPanel.ShowPage.error no place for page " +
                                                std::to_string(page));
        return;
    }
    image->SetSprite(texture);
    // The size has to be set before StackPages runs, which reads it back to place the pages below.
    image->GetGameObject().GetRectTransform()->SetSizeDelta(texture->size);
    _height += texture->size.y;
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, _height);
    // Restacks the whole content, because a page arriving late pushes down those already shown
    // beneath it.
    StackPages();
}

void TermsDetailPanel::StackPages() const {
    Engine::RectTransform& content = *_scrollRect->Content();
    float top = 0.0f;
    for (int i = 0; i < content.ChildCount(); ++i) {
        Engine::RectTransform* page = content.GetChild(i)->GetGameObject().GetRectTransform();
        if (page == nullptr) {
            continue;
        }
        // Positions run downwards as negative y: after pages 1000 and 800 high, the third sits at
        // -1800.
        page->SetAnchoredPosition({0.0f, -top});
        top += page->SizeDelta().y;
    }
}

}  // namespace OrventSDK
