/*
 * Implements the fixture the compliance tests share: it equips a world with codec, templates and
 * adapter, opens and taps dialogs, and reads back toasts, texts and stored values. SetUp runs
 * Prepare once for the first world; a test that resets the world calls Prepare again if it needs
 * the same equipment. Dialogs, toasts and storage are reached through their singletons, so the
 * helpers keep no state but `adapter`.
 */
#include "sdk/compliance/compliance_fixture.h"

#include <gtest/gtest.h>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_manager.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/tap_support.h"
#include "framework/localisation/language_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image_codec.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "sdk/compliance/age_panel.h"
#include "sdk/compliance/compliance_templates.h"
#include "sdk/compliance/png_size_codec.h"
#include "sdk/compliance/privacy_detail_p_panel.h"
#include "sdk/compliance/real_name_panel.h"
#include "sdk/compliance/terms_detail_panel.h"
#include "services/storage_archive/storager_manager.h"

namespace OrventSDK::ComplianceTest {

void ComplianceTest::SetUp() {
    DevServerTest::SetUp();
    Prepare();
}

void ComplianceTest::Prepare() {
    Engine::World& world = GetWorld();
    world.Service<Engine::ImageCoding>().SetCodec(std::make_unique<PngSizeCodec>());
    ComplianceTemplates::Register(world.GetResources());
    Engine::GameObject& sdk = world.CreateObject("OrventSDK");
    sdk.DontDestroyOnLoad();
    // The SDK object holds the component and `adapter` only points to it, so the pointer has to be
    // renewed whenever the world is replaced.
    adapter = &sdk.AddComponent<ScriptedAdapter>();
    adapter->Init();
}

template <class T>
T& ComplianceTest::Open(const std::string& path, OrventFramework::DialogCallback callback) {
    OrventFramework::Dialog* dialog =
        OrventFramework::DialogManager::Instance().Create(path, std::move(callback));
    EXPECT_NE(dialog, nullptr) << path;
    auto* typed = dynamic_cast<T*>(dialog);
    EXPECT_NE(typed, nullptr) << path;
    GetWorld().AdvanceSeconds(0.5f);
    return *typed;
}

// The template's body is in this source file, so a test can open just the panel types instantiated
// here. Another type needs a line of its own, or the test will not link.
template PrivacyDetailPPanel& ComplianceTest::Open(const std::string&, OrventFramework::DialogCallback);
template TermsDetailPanel& ComplianceTest::Open(const std::string&, OrventFramework::DialogCallback);
template AgePanel& ComplianceTest::Open(const std::string&, OrventFramework::DialogCallback);
template RealNamePanel& ComplianceTest::Open(const std::string&, OrventFramework::DialogCallback);

void ComplianceTest::TapChild(const OrventFramework::Dialog& dialog, const std::string& path) {
    Engine::GameObject* child = dialog.GetGameObject().FindChild(path);
    // A failed ASSERT leaves this helper only; the calling test carries on after it.
    ASSERT_NE(child, nullptr) << path;
    TestSupport::Tap(*child);
}

std::vector<std::string> ComplianceTest::Toasts() const {
    std::vector<std::string> messages;
    Engine::Transform& canvas = OrventFramework::AlertManager::Instance().AlertCanvas()->GetTransform();
    // Messages come in child order, so back() on the result is the last toast under the canvas.
    // Toasts already marked as destroyed can still be children and are skipped. With no toast the
    // list is empty, and back() must not be called on it.
    for (int i = 0; i < canvas.ChildCount(); ++i) {
        const auto* toast = canvas.GetChild(i)->GetGameObject().GetComponent<OrventFramework::Alert>();
        if (toast != nullptr && !toast->GetGameObject().IsDestroyed() && toast->MessageText() != nullptr) {
            messages.push_back(toast->MessageText()->GetText());
        }
    }
    return messages;
}

std::string ComplianceTest::Text(const char* key) const {
    return OrventFramework::LanguageManager::Instance().GetText(key);
}

int ComplianceTest::StoredInt(const char* key) const {
    return StoragerManager::Instance().GetInt(key);
}

}  // namespace OrventSDK::ComplianceTest
