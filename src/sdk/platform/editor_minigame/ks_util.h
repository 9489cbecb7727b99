#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/world.h"

namespace OrventSDK {

// The Kuaishou host's "common use" list and desktop shortcut. Without the host neither can be
// checked or added, and the caller learns so through `fail`, so a flow waiting on the answer ends.
class KSUtil final : public Engine::WorldService {
  public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(int, const std::string&)>;

    static constexpr int NoHostCode = 0;
    static constexpr const char* NoHostText = "is not ORVENT_KS";

    static KSUtil& Instance();
    explicit KSUtil(Engine::World&) {}

    void CheckCommonUse(Callback suc, ErrorCallback fail);
    void AddCommonUse(Callback suc, ErrorCallback fail);
    void AddShortcut(Callback suc, ErrorCallback fail);
    void CheckShortcut(Callback suc, ErrorCallback fail);

  private:
    static void AnswerWithoutHost(std::string_view operation, const ErrorCallback& fail);
};

}  // namespace OrventSDK
