/*
 * Queues text messages under a lock and later hands each to the matching handlers of the named
 * object. Deliver takes the whole queue, drops registrations of dead components, then passes the
 * messages one by one to DeliverOne. The mutex guards only the queue; the handler list has no
 * lock, so RegisterHandler and Deliver belong on one thread.
 */
#include "platform/engine/message_bus.h"

#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Engine {

void MessageBus::SendMessage(std::string objectName, std::string method, std::string text) {
    std::lock_guard lock(_mutex);
    _queued.push_back(Message{std::move(objectName), std::move(method), std::move(text)});
}

void MessageBus::RegisterHandler(Component& component, std::string method, Handler handler) {
    _handlers.push_back(Registration{&component, component.Life(), std::move(method), std::move(handler)});
}

void MessageBus::Deliver(const World& world) {
    {
        std::lock_guard lock(_mutex);
        if (_queued.empty()) {
            return;
        }
        // Handlers then run without the lock and may call SendMessage; what they send waits for
        // the next Deliver.
        std::swap(_queued, _delivering);
    }
    std::erase_if(_handlers, [](const Registration& registration) {
        const auto life = registration.life.lock();
        return !life || !life->alive;
    });
    for (const Message& message : _delivering) {
        DeliverOne(world, message);
    }
    _delivering.clear();
}

void MessageBus::DeliverOne(const World& world, const Message& message) {
    const GameObject* target = world.Find(message.objectName);
    if (target == nullptr) {
        Log::Warning("SendMessage " + message.method + ": no object named \"" + message.objectName + "\"");
        return;
    }
    bool received = false;
    // A handler may register further handlers; those hear the next message, not this one.
    const std::size_t count = _handlers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Checked again for each message, since an earlier handler may have ended a component; the
        // test comes before the raw component pointer is used.
        const auto life = _handlers[i].life.lock();
        if (!life || !life->alive || _handlers[i].method != message.method ||
            &_handlers[i].component->GetGameObject() != target) {
            continue;
        }
        received = true;
        // Copied because a handler that registers another may reallocate the list while it is
        // running.
        const Handler handler = _handlers[i].handler;
        handler(message.text);
    }
    if (!received) {
        Log::Warning("SendMessage " + message.method + " has no receiver on \"" + message.objectName + "\"");
    }
}

}  // namespace Engine
