#include <gtest/gtest.h>

#include <string>

#include "platform/engine/process_state.h"
#include "platform/engine/registered_instance.h"

namespace {

// What a test leaves behind would leak into the next one: a class-level instance still alive or a
// handler still subscribed to a static event fails the test that left it; the process-wide state
// (settings classes, the device language, static events) is restored after every test.
class LeakCheck final : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        if (Engine::InstanceRegistry::LiveCount() > 0) {
            ADD_FAILURE() << "class-level instances still alive after the test: "
                          << Engine::InstanceRegistry::LiveNames();
        }
        if (const std::string leaks = Engine::ProcessState::Leaks(); !leaks.empty()) {
            ADD_FAILURE() << "process-wide state left behind by the test:\n" << leaks;
        }
        Engine::ProcessState::ResetAll();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LeakCheck());
    return RUN_ALL_TESTS();
}
