#pragma once

#include <cstdint>

#include "framework/utility/date_time.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"
#include "services/vocabulary/data_struct.h"

namespace OrventSDK {

// The time service's answer: "data" is the server time in Unix milliseconds.
struct TimeStampData {
    OptionalText msg;
    int code = 0;
    std::int64_t data = 0;
};

OV_JSON_DECLARE(TimeStampData)

// A clock that follows the publisher's server rather than the device, so daily counters cannot be
// moved by changing the device clock. Synchronised at creation and every 300 s of game time;
// between synchronisations it advances by the game time passed, in whole seconds. A failed
// synchronisation restarts it from the device's clock.
class ServerTime final : public Engine::WorldService {
  public:
    static constexpr float SyncInterval = 300.0f;

    static ServerTime& Instance();
    explicit ServerTime(Engine::World& world);

    static void Init();
    OrventFramework::Utility::ClockReading Now() const;
    void RequestTime();

  private:
    void Update();
    void Restart(OrventFramework::Utility::ClockReading time);

    Engine::World* _world;
    OrventFramework::Utility::ClockReading _nowTime;
    float _getTimeTime = 0.0f;
    float _fixtime = 0.0f;
    Engine::Subscription _update;
};

}  // namespace OrventSDK
