#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/support/dev_server_fixture.h"

namespace OrventSDK::ComplianceTest {

// An adapter whose age is the test's to set and which counts the requests to quit.
class ScriptedAdapter final : public OVSDKBase {
  public:
    int age = 0;
    int quits = 0;

    int GetAge() override { return age; }
    void QuitGame() override { ++quits; }
};

// The dev server and a world with the compliance templates, a PNG-reading picture codec and the
// scripted adapter on the SDK's object.
class ComplianceTest : public TestSupport::DevServerTest {
  protected:
    void SetUp() override;
    // Gives the current world the codec, the templates and the adapter.
    void Prepare();

    // The dialog open at `path` as type T, once its show animation has run.
    template <class T>
    T& Open(const std::string& path, OrventFramework::DialogCallback callback = nullptr);
    // A tap through the input path on the child of `dialog` at `path`.
    void TapChild(const OrventFramework::Dialog& dialog, const std::string& path);
    // The messages of the toasts on screen.
    std::vector<std::string> Toasts() const;
    std::string Text(const char* key) const;
    int StoredInt(const char* key) const;

    ScriptedAdapter* adapter = nullptr;
};

}  // namespace OrventSDK::ComplianceTest
