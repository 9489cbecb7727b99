#include <gtest/gtest.h>

#include "platform/engine/registered_instance.h"

namespace {

// A class-level instance that outlives its test would leak into the next one; fail the test that
// left it behind.
class LiveInstanceCheck final : public testing::EmptyTestEventListener {
  public:
    void OnTestEnd(const testing::TestInfo& /*test*/) override {
        if (Engine::InstanceRegistry::LiveCount() > 0) {
            ADD_FAILURE() << "class-level instances still alive after the test: "
                          << Engine::InstanceRegistry::LiveNames();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new LiveInstanceCheck());
    return RUN_ALL_TESTS();
}
