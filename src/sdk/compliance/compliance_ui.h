#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/bootstrap/framework_behaviour.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
class ScrollRect;
class Text;
class World;
}  // namespace Engine

namespace OrventSDK {

class OVSDKBase;

// What the compliance dialogs share: finding their parts by child path, wiring buttons, fitting a
// scroll view's content to a downloaded or loaded text, and reaching the platform adapter.
class ComplianceUi final {
  public:
    ComplianceUi() = delete;

    // Where the scroll views of the built-in templates keep their content and its text.
    static constexpr const char* ScrollViewPath = "ScrollView";
    static constexpr const char* ContentTextPath = "ScrollView/Viewport/Content/ContentText";
    // The gap left below a text in its scroll view.
    static constexpr float TextBottomMargin = 20.0f;
    // How long a text is given to settle before its scroll view is fitted to it.
    static constexpr float FitDelaySeconds = 0.1f;
    static constexpr float ToastSeconds = 1.6f;

    // The component T on the child at `path`, or an empty reference.
    template <class T>
    static Engine::Ref<T> Find(const OrventFramework::FrameworkBehaviour& owner, std::string_view path) {
        T* found = owner.GetCompoentWithPath<T>(path);
        return found != nullptr ? Engine::RefTo(*found) : Engine::Ref<T>();
    }

    // Runs `action` on every press of `button`; nothing when there is no button.
    static Engine::Subscription OnClick(const Engine::Ref<Engine::Button>& button,
                                        std::function<void()> action);

    // Gives the text the height its lines need and the scroll view's content that height plus the
    // bottom margin; its width stays.
    static void FitContentToText(Engine::ScrollRect* scrollRect, Engine::Text* text);

    // The platform adapter on the SDK's persistent object, or null before the SDK started.
    static OVSDKBase* Adapter(const Engine::World& world);

    // `text` with every occurrence of each non-empty secret replaced, so an echo of what the player
    // typed never reaches a log line or the screen.
    static std::string Redact(std::string text, std::initializer_list<std::string_view> secrets);
};

}  // namespace OrventSDK
