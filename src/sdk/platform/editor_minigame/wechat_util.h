#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace OrventSDK {

// The WeChat host's data-reporting service: one call per player milestone, named after the
// operation that reports it, with its values as text.
class WeChatDataReporter {
  public:
    virtual ~WeChatDataReporter() = default;
    virtual void Report(const std::string& operation, const std::vector<std::string>& values) = 0;
};

// The game's milestones for the WeChat data-reporting service. They reach the service only when
// `WeChatConfig.IsOpenDnSDK` is on and a host supplied the service; without a host they go
// nowhere, which is what the game sees on every other platform.
class WeChatUtil final : public Engine::WorldService {
  public:
    static constexpr const char* MallItem = "Mall";
    static constexpr const char* ActivityItem = "Activity";

    static WeChatUtil& Instance();
    explicit WeChatUtil(Engine::World&) {}

    void SetReporter(std::unique_ptr<WeChatDataReporter> reporter) { _reporter = std::move(reporter); }

    void DnSetOpenId(const std::string& openid);
    void DnOnRegister();
    void DnOnReActive(int backFlowDay);
    void DnOnAddToWishlist(const std::string& type);
    void DnOnShare(const std::string& target);
    void DnOnCreateRole(const std::string& roleName);
    void DnOnTutorialFinish();
    void DnOnUpdateLevel(int level, int power);
    void DnOnViewContent(const std::string& item);
    void DnOnViewMall();
    void DnOnViewActivity();

  private:
    void Report(const char* operation, const std::vector<std::string>& values);

    std::unique_ptr<WeChatDataReporter> _reporter;
};

}  // namespace OrventSDK
