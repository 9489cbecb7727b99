/*
 * Tests messages addressed to an object and method by name, and the queue that brings work from
 * other threads to the main thread. Sending or posting only stores the work; a world tick, or
 * draining the queue directly, runs it on the calling thread. The tests therefore check that
 * nothing arrives early, then tick and compare what was received.
 */
#include "platform/engine/message_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/main_thread_queue.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace {

using Engine::World;
using testing::ElementsAre;

// Has no behaviour of its own: a handler is registered for a component, and the handler's life is
// tied to it.
class Receiver final : public Engine::Component {};

class MessageBusTest : public testing::Test {
  protected:
    World world;
    // Declared after the world, because its initialiser calls into it.
    Engine::MessageBus& bus = world.Messages();
    std::vector<std::string> received;
};

TEST_F(MessageBusTest, MessagesReachEveryHandlerOfTheNamedObjectNextFrame) {
    auto& shell = world.CreateObject("OrventSDK");
    bus.RegisterHandler(shell.AddComponent<Receiver>(), "ReceiverResult",
                        [&](const std::string& text) { received.push_back("first " + text); });
    bus.RegisterHandler(shell.AddComponent<Receiver>(), "ReceiverResult",
                        [&](const std::string& text) { received.push_back("second " + text); });
    bus.RegisterHandler(shell.AddComponent<Receiver>(), "Other",
                        [&](const std::string&) { received.push_back("x"); });

    bus.SendMessage("OrventSDK", "ReceiverResult", "{\"action\":1}");
    EXPECT_TRUE(received.empty());
    world.Tick(0.01f);
    // Both handlers of the method run in order of registration, and the one registered for "Other"
    // stays silent.
    EXPECT_THAT(received, ElementsAre("first {\"action\":1}", "second {\"action\":1}"));
}

TEST_F(MessageBusTest, UnknownTargetsAndMethodsGiveOneLogLine) {
    TestSupport::LogCapture log;
    auto& shell = world.CreateObject("Shell");
    auto& receiver = shell.AddComponent<Receiver>();
    bus.RegisterHandler(receiver, "Known", [&](const std::string& text) { received.push_back(text); });
    world.Destroy(receiver);
    // The destruction takes effect here, before any message is sent, so the third message finds
    // its object but no handler.
    world.Tick(0.01f);

    bus.SendMessage("Nobody", "Known", "a");
    bus.SendMessage("Shell", "Unknown", "b");
    bus.SendMessage("Shell", "Known", "c");
    world.Tick(0.01f);

    EXPECT_TRUE(received.empty()) << "a destroyed component's handler is gone";
    // One line for each failed message: a missing object, a method never registered, and one whose
    // component is gone.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Count("Nobody"), 1);
    EXPECT_EQ(log.Count("Unknown"), 1);
}

TEST_F(MessageBusTest, MessagesAndActionsFromOtherThreadsRunOnTheMainThread) {
    auto& shell = world.CreateObject("Shell");
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<bool> onMainThread;
    bus.RegisterHandler(shell.AddComponent<Receiver>(), "Done", [&](const std::string& text) {
        received.push_back(text);
        onMainThread.push_back(std::this_thread::get_id() == mainThread);
    });
    std::thread worker([&] {
        bus.SendMessage("Shell", "Done", "message");
        world.MainThread().Post([&] {
            received.push_back("action");
            onMainThread.push_back(std::this_thread::get_id() == mainThread);
            // Posted while the queue drains: still this frame.
            world.MainThread().Post([&] { received.push_back("nested action"); });
        });
    });
    // Joining makes sure that the message and the action are both queued before the tick, and the
    // check after it shows that neither ran on the worker.
    worker.join();
    EXPECT_TRUE(received.empty());

    world.Tick(0.01f);

    // The message was sent first but arrives last: the queue of actions, including one posted
    // while it drains, is emptied before messages are delivered.
    EXPECT_THAT(received, ElementsAre("action", "nested action", "message"));
    // Two entries, from the action and the message; the nested action records no thread.
    EXPECT_THAT(onMainThread, ElementsAre(true, true));
}

TEST(MainThreadQueueTest, PostsFromManyThreadsAreAllRunOnce) {
    Engine::MainThreadQueue queue;
    int runs = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                // A plain int is enough for the counter, since the posted actions run in Drain on
                // the test's thread and not on the workers.
                queue.Post([&] { ++runs; });
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    queue.Drain();
    // A second drain must find the queue empty. 4 threads times 250 posts give 1000, and any
    // action kept for a second run would push the count above that.
    queue.Drain();
    EXPECT_EQ(runs, 1000);
}

}  // namespace
