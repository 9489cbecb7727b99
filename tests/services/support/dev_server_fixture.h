#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/world.h"
#include "publisher_devserver/publisher_dev_server.h"

namespace TestSupport {

// A publisher dev server with the shipped settings on a free loopback port, with the framework's
// base URLs pointing at it, and a fresh world whose frames pump the network.
class DevServerTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s until nothing is in flight (bounded, so a hung exchange fails the test
    // instead of the run).
    void RunUntilIdle();
    OrventSDK::DevServer::PublisherDevServer& Server() { return *_server; }
    Engine::World& GetWorld() { return *_world; }

    // The world is remade by tests that restart the "device".
    void ResetWorld(Engine::WorldOptions options = {});

  private:
    std::unique_ptr<OrventSDK::DevServer::PublisherDevServer> _server;
    std::unique_ptr<Engine::World> _world;
};

}  // namespace TestSupport
