#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Ends a subscription when it goes out of scope, so a handler never outlives the object that
// registered it. Movable, not copyable.
class Subscription final {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            _cancel = std::exchange(other._cancel, nullptr);
        }
        return *this;
    }
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (_cancel) {
            std::exchange(_cancel, nullptr)();
        }
    }

  private:
    std::function<void()> _cancel;
};

// A notification with any number of handlers, called in the order they subscribed. Handlers may
// subscribe or unsubscribe while it is being raised; changes apply from the next raise.
template <class... Args>
class MulticastEvent final {
  public:
    using Handler = std::function<void(Args...)>;

    MulticastEvent() : _state(std::make_shared<State>()) {}

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = _state->nextId++;
        _state->handlers.emplace_back(id, std::move(handler));
        return Subscription([weak = std::weak_ptr<State>(_state), id] {
            if (const auto state = weak.lock()) {
                std::erase_if(state->handlers, [id](const auto& entry) { return entry.first == id; });
            }
        });
    }

    void Raise(Args... args) const {
        const auto handlers = _state->handlers;
        for (const auto& [id, handler] : handlers) {
            if (IsSubscribed(id)) {
                handler(args...);
            }
        }
    }

    bool HasSubscribers() const { return !_state->handlers.empty(); }
    int SubscriberCount() const { return static_cast<int>(_state->handlers.size()); }

  private:
    struct State {
        std::vector<std::pair<std::uint64_t, Handler>> handlers;
        std::uint64_t nextId = 1;
    };

    bool IsSubscribed(std::uint64_t id) const {
        return std::any_of(_state->handlers.begin(), _state->handlers.end(),
                           [id](const auto& entry) { return entry.first == id; });
    }

    std::shared_ptr<State> _state;
};

}  // namespace Engine
