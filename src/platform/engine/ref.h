#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace Engine {

// Shared by an object and every Ref to it; flips to dead when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// A non-owning reference to an engine object (game object or component) that knows when its
// target has been destroyed: it then compares equal to null, and dereferencing it fails loudly.
template <class T>
class Ref final {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::weak_ptr<LifeToken> token) : _target(target), _token(std::move(token)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : _target(other.Get()), _token(other.Token()) {}

    bool IsAlive() const {
        const auto token = _token.lock();
        return _target != nullptr && token && token->alive;
    }
    explicit operator bool() const { return IsAlive(); }

    // The target, or null when it was destroyed.
    T* Get() const { return IsAlive() ? _target : nullptr; }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        assert(IsAlive() && "engine object used after it was destroyed");
        return *_target;
    }
    const std::weak_ptr<LifeToken>& Token() const { return _token; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

  private:
    T* _target = nullptr;
    std::weak_ptr<LifeToken> _token;
};

// A Ref to any engine object that exposes its life token (game objects and components).
template <class T>
Ref<T> RefTo(T& target) {
    return Ref<T>(&target, target.Life());
}

}  // namespace Engine
