/*
 * Carries a rewarded request from Open to its single ending. Open stores the callbacks under a
 * fresh id and schedules a time-out; the host's answer and the time-out then both end in Settle,
 * where the id check lets only the first one through. CloseWith runs the chosen callback before
 * raising RewardClose, and a refused request takes the same route.
 */
#include "sdk/platform/base/reward_settlement.h"

#include <string>
#include <utility>

#include "framework/utility/debug.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::Utility::Debug;

void CloseWith(const RewardSettlement::Callback& callback, bool earned) {
    if (callback) {
        callback();
    }
    SDKEvent::RewardClose.Raise(earned);
}

}  // namespace

std::optional<RewardSettlement::RequestId> RewardSettlement::Open(Callback suc, Callback fail,
                                                                  Engine::Scheduler& scheduler,
                                                                  std::weak_ptr<Engine::LifeToken> owner) {
    // The refusal touches neither _inFlight nor _earned, so the running request goes on as before.
    if (_inFlight) {
        Debug::LogSDK("ShowReward fail, rewarded request " + std::to_string(_inFlight->id) + " is in flight");
        CloseWith(fail, false);
        return std::nullopt;
    }
    const RequestId id = _nextId++;
    _earned = false;
    // Stored before the time-out is scheduled, because the returned handle is kept inside it.
    _inFlight = Request{id, std::move(suc), std::move(fail), {}};
    _inFlight->timeout = scheduler.Delay(
        AnswerTimeoutSeconds, [this, id] { TimeOut(id); }, std::move(owner));
    return id;
}

bool RewardSettlement::Settle(RequestId id, bool earned, std::string_view source) {
    if (!_inFlight || _inFlight->id != id) {
        Debug::LogSDK(std::string(source) + ".ignored = rewarded request " + std::to_string(id) +
                      " is not in flight");
        return false;
    }
    // Taken out first: the caller's callback may well ask for the next advert.
    Request request = std::move(*_inFlight);
    _inFlight.reset();
    request.timeout.Cancel();
    // Set before the callback, so code run from it or from RewardClose can already read the result
    // through Earned.
    _earned = earned;
    CloseWith(earned ? request.suc : request.fail, earned);
    return true;
}

bool RewardSettlement::SettleInFlight(bool earned, std::string_view source) {
    if (!_inFlight) {
        Debug::LogSDK(std::string(source) + ".ignored = no rewarded request in flight");
        return false;
    }
    return Settle(_inFlight->id, earned, source);
}

void RewardSettlement::TimeOut(RequestId id) {
    Debug::LogSDK("ShowReward.timeout = no answer to rewarded request " + std::to_string(id) + " in " +
                  std::to_string(static_cast<int>(AnswerTimeoutSeconds)) + " s");
    Settle(id, false, "ShowReward.timeout");
}

}  // namespace OrventSDK
