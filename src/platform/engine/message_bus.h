#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/ref.h"

namespace Engine {

class Component;
class World;

// Text messages to named objects, the way the native shells answer. SendMessage may be called from
// any thread; the world delivers the queued messages on the main thread at the start of the next
// frame to every handler the target object's components registered under that method name.
class MessageBus final {
  public:
    using Handler = std::function<void(const std::string& text)>;

    void SendMessage(std::string objectName, std::string method, std::string text = {});
    // The handler lives as long as the component.
    void RegisterHandler(Component& component, std::string method, Handler handler);
    // Delivers the messages queued before this call; an unknown object or method gives a log line.
    void Deliver(const World& world);

  private:
    struct Message {
        std::string objectName;
        std::string method;
        std::string text;
    };
    struct Registration {
        Component* component;
        std::weak_ptr<LifeToken> life;
        std::string method;
        Handler handler;
    };

    void DeliverOne(const World& world, const Message& message);

    std::mutex _mutex;
    std::vector<Message> _queued;
    std::vector<Message> _delivering;
    std::vector<Registration> _handlers;
};

}  // namespace Engine
