/*
 * Gives each test its own server and world, and drives the world's frames in step with real time
 * so that network answers can arrive.
 */
#include "services/support/dev_server_fixture.h"

#include <chrono>
#include <thread>

#include "framework/bootstrap/framework_config.h"
#include "platform/net/network_service.h"

namespace TestSupport {

using namespace std::chrono_literals;

void DevServerTest::SetUp() {
    std::string error;
    auto settings = OrventSDK::DevServer::DevServerSettings::Load(
        OrventSDK::DevServer::DevServerSettings::DefaultPath(), error);
    ASSERT_TRUE(settings) << error;
    _server = std::make_unique<OrventSDK::DevServer::PublisherDevServer>(
        OrventSDK::DevServer::PublisherDevServer::Options{.settings = std::move(*settings)});
    ASSERT_GT(_server->Start(), 0);
    ResetWorld();
}

void DevServerTest::ResetWorld(Engine::WorldOptions options) {
    // Drops the old world first; assigning directly would build the new one while the old still
    // existed.
    _world.reset();
    _world = std::make_unique<Engine::World>(std::move(options));
    auto& config = OrventFramework::FrameworkConfig::Get();
    config.BaseUrl = _server->BaseUrl();
    config.DataUrl = _server->DataUrl();
}

void DevServerTest::TearDown() {
    // The world goes before the server that its requests talk to.
    _world.reset();
    _server.reset();
}

void DevServerTest::RunUntilIdle() {
    auto& transport = Net::NetworkService::Of(*_world).Transport();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Ticks before testing, so that requests waiting for a frame can start before the count is
    // read.
    do {
        _world->Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    } while (transport.InFlight() > 0 && std::chrono::steady_clock::now() < deadline);
    _world->Tick(1.0f / 60.0f);
}

}  // namespace TestSupport
