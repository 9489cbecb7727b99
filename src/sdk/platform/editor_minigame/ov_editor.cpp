/*
 * Stands in for a platform host: identity questions are read from OVEditorConfig, and adverts and
 * social calls get an answer made on the spot. Apart from ShowReward and GetOnLineDataSuc, the
 * calls that simulate something run the OVSDKBase version first and add their own answer after it.
 * The three interstitial calls meet in one message box that completes InterstitialCallback, while
 * a rewarded advert carries a request id from OpenRewardRequest to SettleReward. The banner strip
 * is built when first needed and then reused through _bannerGo.
 */
#include "sdk/platform/editor_minigame/ov_editor.h"

#include "framework/alerts/alert_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "platform/engine/image_codec.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "sdk/config/platform_configs.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/editor_minigame/ov_file_base.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::DateTime;
using OrventFramework::Utility::Debug;

}  // namespace

std::string OVEditor::GetUMID() {
    return OVEditorConfig::Get().UMID;
}

int OVEditor::GetGameVersion() {
    return OVEditorConfig::Get().GameVersion;
}

std::string OVEditor::GetPlatformString() {
    return OVEditorConfig::Get().PlatformString;
}

std::string OVEditor::GetPlatform() {
    return OVEditorConfig::Get().Platform;
}

std::string OVEditor::GetOpenId() {
    return OVEditorConfig::Get().OpenId;
}

// A stored ov_isPrivacy of 1 wins over the configuration: even with IsPrivacy true there, the
// answer is false. With other stored values OVEditorConfig decides.
bool OVEditor::IsPrivacy() {
    if (StoragerManager::Instance().GetInt(StoragerManager::ov_isPrivacy) == 1) {
        return false;
    }
    return OVEditorConfig::Get().IsPrivacy;
}

bool OVEditor::IsArchive() {
    return OVEditorConfig::Get().IsArchive;
}

// The rect goes only to the base call; the strip takes its height from BannerStyle.w and its place
// at the bottom edge from the template.
void OVEditor::ShowBanner(const Engine::Vector4& rect) {
    OVSDKBase::ShowBanner(rect);
    if (!_bannerGo) {
        // The template must be registered before Instantiate asks for it by path; repeated calls
        // do nothing.
        RegisterBannerTemplate(GetWorld());
        Engine::Canvas* canvas = OrventFramework::AlertManager::Instance().AlertCanvas();
        Engine::GameObject* banner = GetWorld().GetResources().Instantiate(
            BannerTemplatePath, canvas != nullptr ? &canvas->GetTransform() : nullptr);
        // _bannerGo stays empty here, so the next ShowBanner tries to build the strip again.
        if (banner == nullptr) {
            return;
        }
        _bannerGo = Engine::RefTo(*banner);
    }
    Engine::GameObject& banner = *_bannerGo;
    banner.GetRectTransform()->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical,
                                                         OVEditorConfig::Get().BannerStyle.w);
    // Later siblings are drawn over earlier ones, so this lifts the strip above whatever joined
    // the canvas since it was last shown.
    banner.GetTransform().SetAsLastSibling();
    banner.SetActive(true);
}

void OVEditor::HideBanner() {
    OVSDKBase::HideBanner();
    // The strip is switched off rather than destroyed, which lets ShowBanner reuse it; hiding
    // before any banner was shown does nothing here.
    if (_bannerGo) {
        _bannerGo->SetActive(false);
    }
}

void OVEditor::ShowInters(BoolCallback complate, const std::string& scene) {
    // The callback is moved into the base call, so it must not be used below; the box reaches it
    // through InterstitialCallback.
    OVSDKBase::ShowInters(std::move(complate), scene);
    ShowSimulatedInterstitial("show inters ad");
}

void OVEditor::ShowIntersByFinish(int level, BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowIntersByFinish(level, std::move(complate), scene);
    ShowSimulatedInterstitial("Show Inters By Finish");
}

void OVEditor::ShowIntersByPause(int level, BoolCallback complate, const std::string& scene) {
    OVSDKBase::ShowIntersByPause(level, std::move(complate), scene);
    ShowSimulatedInterstitial("Show Inters By Pause");
}

void OVEditor::ShowSimulatedInterstitial(const char* text) {
    // The box may be answered after this adapter is gone, so the handler checks the life token
    // before it touches any member.
    const auto life = Life();
    OrventFramework::AlertManager::Instance().AlertOK(text, [this, life] {
        if (life.expired()) {
            return;
        }
        // The callback is looked up when OK is pressed, not when the box opens. IntersClose is
        // raised afterwards even if no callback is set.
        if (InterstitialCallback) {
            InterstitialCallback(true);
        }
        SDKEvent::IntersClose.Raise();
    });
}

void OVEditor::ShowReward(const std::string& /*scene*/, Callback suc, Callback fail) {
    // Both callbacks move into the request, and from here on only its id is needed. Without an id
    // no box opens.
    const auto request = OpenRewardRequest(std::move(suc), std::move(fail));
    if (!request) {
        return;
    }
    // Each box answers for its own request, so a box left open past the time-out pays nothing.
    const auto answer = [this, life = Life(), id = *request](bool watched) {
        if (!life.expired()) {
            SettleReward(id, watched, "OVEditor.ShowReward");
        }
    };
    // A null result means no box was opened and nobody can press a button, so the request is
    // settled as not watched instead of being left open.
    if (OrventFramework::AlertManager::Instance().AlertOkAndCancel(
            "show reward ad", [answer] { answer(true); }, [answer] { answer(false); }) == nullptr) {
        answer(false);
    }
}

void OVEditor::GetOnLineDataSuc(Callback suc, TextCallback /*fail*/) {
    if (suc) {
        suc();
    }
}

void OVEditor::VibrateShort() {
    OVSDKBase::VibrateShort();
    Debug::LogSDK("OVEditor.VibrateShort");
}

void OVEditor::VibrateLong() {
    OVSDKBase::VibrateLong();
    Debug::LogSDK("OVEditor.VibrateLong");
}

void OVEditor::Share(const std::string& location, BoolCallback cb) {
    // The callback is copied into the base call, not moved, because it is called again below.
    OVSDKBase::Share(location, cb);
    if (cb) {
        cb(true);
    }
}

void OVEditor::Invite(BoolCallback cb) {
    OVSDKBase::Invite(cb);
    if (cb) {
        cb(true);
    }
}

// Answers before returning, with FakeInvitees made-up entries: ids 0 to 4, named "test0" to
// "test4".
void OVEditor::QueryInviteData(InviteCallback cb) {
    OVSDKBase::QueryInviteData(cb);
    std::vector<DataStruct::InviteDataList> invitees(FakeInvitees);
    for (int i = 0; i < FakeInvitees; ++i) {
        invitees[static_cast<std::size_t>(i)].id = i;
        invitees[static_cast<std::size_t>(i)].nickName = "test" + std::to_string(i);
    }
    if (cb) {
        cb(invitees);
    }
}

void OVEditor::GetUserInfo(UserInfoCallback suc, ErrorCallback fail) {
    OVSDKBase::GetUserInfo(suc, fail);
    if (suc) {
        suc(DataStruct::UserInfo{"Test NickName", OVEditorConfig::Get().AvatarUrl});
    }
}

void OVEditor::SaveImageToAlbum(const Engine::PixelImage& texture, Callback suc, TextCallback fail) {
    OVSDKBase::SaveImageToAlbum(texture, suc, fail);
    const auto encoded =
        GetWorld().Service<Engine::ImageCoding>().Codec().Encode(texture, Engine::ImageFormat::Png);
    OVFileBase& files = OVSDKManager::Instance().GetFile();
    // The empty check comes first, so the encoded bytes are read only when encoding succeeded.
    // Failed encoding and failed writing end in the same failure text.
    if (!encoded ||
        !files.Save(files.GetRootDirectory() + "/test_" + DateTime::FormatFileStamp(DateTime::Now()) + ".png",
                    *encoded)) {
        if (fail) {
            fail("the picture cannot be saved");
        }
        return;
    }
    if (suc) {
        suc();
    }
}

void OVEditor::RegisterBannerTemplate(Engine::World& world) {
    Engine::Resources& resources = world.GetResources();
    if (resources.HasTemplate(BannerTemplatePath)) {
        return;
    }
    resources.RegisterTemplate(
        BannerTemplatePath, [](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
            // This runs at each Instantiate, not at registration, so the label text is looked up
            // in the language in use when the strip is built.
            Engine::GameObject& strip = w.CreateUIObject("BannerImage", parent);
            Engine::RectTransform& rect = *strip.GetRectTransform();
            // Anchors from x 0 to 1 at y 0 with a width delta of 0 span the parent's full bottom
            // edge, and the pivot at y 0 makes the strip grow upwards. The height of 300 lasts
            // only until ShowBanner sets its own.
            rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
            rect.SetPivot({0.5f, 0.0f});
            rect.SetSizeDelta({0.0f, 300.0f});
            auto& image = strip.AddComponent<Engine::Image>();
            image.SetColor(Engine::Color::FromBytes(60, 60, 70, 235));
            // Neither the strip nor its label catches pointer rays, so touches reach the game
            // beneath.
            image.SetRaycastTarget(false);
            Engine::GameObject& label = w.CreateUIObject("Label", &strip.GetTransform());
            label.GetRectTransform()->StretchToParent();
            auto& text = label.AddComponent<Engine::Text>();
            text.SetText(OrventFramework::LanguageManager::Instance().GetText("sdk_banner_simulated"));
            text.SetFontSize(40);
            text.SetColor(Engine::Color::White());
            text.SetAlignment(Engine::TextAlignment::MiddleCenter);
            text.SetRaycastTarget(false);
            return strip;
        });
}

}  // namespace OrventSDK
