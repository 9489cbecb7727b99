#include "platform/desktop/deferred_audio_backend.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#include "platform/engine/recording_audio_backend.h"

namespace Desktop {
namespace {

using Call = Engine::RecordingAudioBackend::Call;

// A device that opens once its gate is let through, remembering on which thread it opened.
struct GatedDevice {
    std::promise<void> gate;
    std::thread::id openedOn;
    int opened = 0;
    Engine::RecordingAudioBackend* device = nullptr;
    bool fails = false;

    DeferredAudioBackend::Opener Opener() {
        return [this]() -> std::unique_ptr<Engine::AudioBackend> {
            gate.get_future().wait();
            openedOn = std::this_thread::get_id();
            ++opened;
            if (fails) {
                return nullptr;
            }
            auto made = std::make_unique<Engine::RecordingAudioBackend>();
            device = made.get();
            return made;
        };
    }
};

// The start must not wait for the device: StartOpening returns while the device is still closed
// (the gate opens only afterwards), and the first sound waits for it and reaches it.
TEST(DeferredAudioBackendTest, OpensOnAnotherThreadAndCallsWaitForTheDevice) {
    GatedDevice device;
    DeferredAudioBackend backend(device.Opener());
    backend.StartOpening();
    backend.StartOpening();
    device.gate.set_value();
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "tap";
    const auto voice = backend.Play(clip, 0.5f, 1.0f, false);
    backend.SetVoiceVolume(voice, 0.25f);
    backend.Stop(voice);
    backend.SetMasterVolume(0.0f);
    backend.PauseAll();
    backend.ResumeAll();

    EXPECT_EQ(device.opened, 1);
    EXPECT_NE(device.openedOn, std::this_thread::get_id());
    ASSERT_NE(device.device, nullptr);
    const auto& calls = device.device->Calls();
    const Call::Kind expected[] = {Call::Kind::Play,     Call::Kind::SetVoiceVolume,
                                   Call::Kind::Stop,     Call::Kind::SetMasterVolume,
                                   Call::Kind::PauseAll, Call::Kind::ResumeAll};
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i]) << "call " << i;
    }
    EXPECT_NE(voice, 0);
    EXPECT_EQ(calls[0].clip, "tap");
    EXPECT_EQ(calls[1].voice, voice);
}

// Whether or not the device opens, and whether or not anything started opening it, sounds are
// accepted (a silent run still hands out voices) and the device is opened once.
TEST(DeferredAudioBackendTest, PlaysWithOrWithoutADeviceAndOpensItOnce) {
    const struct {
        bool started;
        bool fails;
    } table[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const auto& row : table) {
        GatedDevice device;
        device.fails = row.fails;
        device.gate.set_value();
        DeferredAudioBackend backend(device.Opener());
        if (row.started) {
            backend.StartOpening();
        }
        const auto clip = std::make_shared<Engine::AudioClip>();
        EXPECT_NE(backend.Play(clip, 1.0f, 1.0f, true), 0) << row.started << row.fails;
        EXPECT_NE(backend.Play(clip, 1.0f, 1.0f, false), 0) << row.started << row.fails;
        EXPECT_EQ(device.opened, 1) << row.started << row.fails;
        EXPECT_EQ(device.device == nullptr, row.fails);
    }
}

// A game closed before its device finished opening still closes it, and does not crash.
TEST(DeferredAudioBackendTest, ADeviceStillOpeningIsWaitedForWhenTheBackendGoes) {
    GatedDevice device;
    {
        DeferredAudioBackend backend(device.Opener());
        backend.StartOpening();
        device.gate.set_value();
    }
    EXPECT_EQ(device.opened, 1);
}

}  // namespace
}  // namespace Desktop
