#include <gtest/gtest.h>

#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/framework_event.h"
#include "framework/localisation/language_manager.h"
#include "platform/engine/process_state.h"

namespace OrventFramework {
namespace {

// What the test listener does after every test: each piece of process-wide state is back to what
// the process started with, and a handler left subscribed is reported first.
TEST(ProcessStateReset, SettingsDeviceLanguageAndFrameworkEventsStartAfresh) {
    const SystemLanguage desktop = LanguageManager::DeviceLanguage();
    FrameworkConfig::Get().HttpTimeout = 30;
    LanguageManager::SetDeviceLanguage(desktop == SystemLanguage::Korean ? SystemLanguage::German
                                                                         : SystemLanguage::Korean);
    int updates = 0;
    const Engine::Subscription left = FrameworkEvent::MonoUpdate.Subscribe([&updates] { ++updates; });
    EXPECT_NE(Engine::ProcessState::Leaks().find("FrameworkEvent: 1 handlers still subscribed"),
              std::string::npos);

    Engine::ProcessState::ResetAll();
    EXPECT_EQ(FrameworkConfig::Get().HttpTimeout, 5);
    EXPECT_EQ(LanguageManager::DeviceLanguage(), desktop);
    FrameworkEvent::MonoUpdate.Raise();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Engine::ProcessState::Leaks(), "");
}

}  // namespace
}  // namespace OrventFramework
