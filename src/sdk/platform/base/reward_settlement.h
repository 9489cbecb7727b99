#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/ref.h"
#include "platform/engine/scheduler.h"

namespace OrventSDK {

// The rewarded request in flight and its one ending, the same for every adapter. Each request gets
// an identity: an answer that carries it settles that request only, and an answer from a shell
// whose answers carry none (the Android and iOS shells) is taken for the request in flight.
// Whatever ends a request first (the host's answer, a call into the host that failed, the time-out)
// runs its callback and then raises RewardClose, once; every later answer for it is dropped with a
// log line. A request made while another is in flight is refused at once, so one caller's result
// never pays another's request.
//
// A shell that answers a request only after its time-out, once a newer request is in flight, is
// taken to answer the newer one: its answers name no request. Each request is still paid at most
// once.
class RewardSettlement final {
  public:
    using Callback = std::function<void()>;
    using RequestId = std::uint64_t;

    // Long enough for a whole advert on a host where the game's clock runs while one plays; a host
    // that has not answered by then has lost the request, and the player hears so.
    static constexpr float AnswerTimeoutSeconds = 60.0f;

    // Starts a request whose time-out counts game time on `scheduler` while `owner` lives. While
    // another request is in flight the new one is refused: `fail`, then RewardClose(false), and no
    // identity is returned.
    std::optional<RequestId> Open(Callback suc, Callback fail, Engine::Scheduler& scheduler,
                                  std::weak_ptr<Engine::LifeToken> owner);
    // Ends request `id` with the host's answer. An answer for a request that is not in flight
    // (settled, timed out, or never made) is dropped with a log line naming `source`; false then.
    bool Settle(RequestId id, bool earned, std::string_view source);
    // An answer that names no request ends the one in flight.
    bool SettleInFlight(bool earned, std::string_view source);
    bool InFlight() const { return _inFlight.has_value(); }
    // Whether the latest request earned its reward; false while one is in flight.
    bool Earned() const { return _earned; }

  private:
    struct Request {
        RequestId id = 0;
        Callback suc;
        Callback fail;
        Engine::ScheduledCall timeout;
    };

    void TimeOut(RequestId id);

    std::optional<Request> _inFlight;
    RequestId _nextId = 1;
    bool _earned = false;
};

}  // namespace OrventSDK
