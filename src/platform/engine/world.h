#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/fast_downcast.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"
#include "platform/engine/random_source.h"

namespace Engine {

class ApplicationEvents;
class MainThreadQueue;
class MessageBus;
class PreferencesStore;
class Resources;
class RoutineRunner;
class SceneManager;
class Scheduler;

// Game time of the current frame. deltaTime and time are scaled by timeScale; the unscaled
// values follow the wall clock the runtime feeds into Tick.
struct FrameTime {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
};

// The drawable area in pixels, as the runtime reports it (a phone in portrait by default).
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;
};

// Where a service takes part in the frame. Tick runs, in order: scaled time, main-thread actions
// and messages to objects, Input (input routing), Start of new components, fixed steps, Update of
// components, Routines (routines and delayed calls), Tweens, LateUpdate of components, the queued
// structural changes (destruction, pool returns, scene activation), then PreRender.
enum class FramePhase { Input, Routines, Tweens, PreRender };

// A service that wants a call at a point of the frame registers itself with AddFrameListener.
class FrameListener {
  public:
    virtual ~FrameListener() = default;
    virtual void OnFrame(FramePhase phase) = 0;
};

// A service created on first use with world.Service<T>(); T derives from WorldService and has a
// constructor taking World&. The world destroys services in the reverse order of creation.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

struct WorldOptions {
    // Where the preferences store keeps its file; empty keeps preferences in memory (tests).
    std::filesystem::path dataDirectory;
    // Root of text assets, sprites and audio files loaded by path.
    std::filesystem::path assetDirectory;
    std::uint32_t randomSeed = 20261223u;
    ScreenInfo screen;
    // Null gives the recording null backend.
    std::unique_ptr<AudioBackend> audio;
};

// Everything of one run: objects and scenes, the clock, scheduler, routines, input, physics,
// preferences, resources, audio and services. Exactly one world is current at a time; tests make
// a fresh one each, and nothing survives it.
class World final {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // One frame of unscaledDeltaSeconds of wall time.
    void Tick(float unscaledDeltaSeconds);
    // Frames of `step` seconds until `seconds` have passed (tests and the headless runner).
    void AdvanceSeconds(float seconds, float step = 1.0f / 60.0f);
    // The steps of `step` that AdvanceSeconds takes to cover `seconds`.
    static int StepsFor(float seconds, float step);
    void AdvanceFrames(int frames, float step = 1.0f / 60.0f);

    const FrameTime& Time() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale; }
    const ScreenInfo& Screen() const { return _screen; }
    void SetScreen(const ScreenInfo& screen) { _screen = screen; }

    // Objects are created active, in the scene that is active now, at the root or under parent.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);
    // Destruction (with the object's children) happens at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The first active object with this name, searching every root and its descendants.
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;
    // Every T in the hierarchy's order, depth first; only enabled ones on active objects unless
    // `includeInactive`. The answer is kept until the hierarchy changes: the renderer asks for
    // cameras, meshes and canvases every frame, and walking thousands of objects for them took a
    // quarter of an idle frame.
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    // What FindComponents answers may have changed: an object was removed, moved in the hierarchy,
    // activated or deactivated, or a component was added, removed, enabled or disabled. (A new
    // object holds no components until one is added.)
    void NoteHierarchyChange() { ++_hierarchyGeneration; }

    // Structural changes queued to the frame's one point for them (after LateUpdate).
    void DeferStructuralChange(std::function<void()> change);

    // The folder for files the game keeps between runs; empty when the world keeps nothing (tests
    // that did not ask for one).
    const std::filesystem::path& PersistentDataPath() const;

    Input& GetInput() { return _input; }
    RandomSource& Random() { return _random; }
    Scheduler& GetScheduler();
    RoutineRunner& Routines();
    SceneManager& Scenes();
    PreferencesStore& Preferences();
    Resources& GetResources();
    AudioBackend& Audio();
    MainThreadQueue& MainThread();
    MessageBus& Messages();
    ApplicationEvents& Events();

    // Application events, as the runtime reports them: every component hears them first, then the
    // subscribers of Events(). Pausing also pauses the audio.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }
    void Quit();
    bool QuitRequested() const { return _quitRequested; }

    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    void AddFrameListener(FramePhase phase, FrameListener& listener);
    void RemoveFrameListener(FrameListener& listener);

  private:
    struct Impl;
    friend class Component;
    friend class GameObject;
    friend class SceneManager;

    void RegisterService(std::type_index type, std::unique_ptr<WorldService> service);
    WorldService* LookUpService(std::type_index type) const;
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    GameObject& AddObject(std::string name, Transform* parent, bool isUIElement);
    void QueueStart(Component& component);
    void RunStarts();
    // Calls `hook` on every started component that is active and enabled, in the world's order.
    void RunFrameHook(FrameHook hook);
    // The components the frame hooks visit were added or removed.
    void NoteComponentsChanged();
    void ForgoFrameHook(const std::type_info& type, FrameHook hook);
    void RunListeners(FramePhase phase);
    void ApplyStructuralChanges();
    // Destroys at once an object and its descendants, with OnDisable and OnDestroy.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ForgetDestroyedObjects();

    // A FindComponents answer and the hierarchy it was found in.
    struct FoundComponents {
        std::uint64_t generation = 0;
        std::vector<void*> found;
    };
    FoundComponents& FoundFor(std::type_index type, bool includeInactive) const;

    // Before the objects the Impl holds, which report their changes to it as they come and go.
    std::uint64_t _hierarchyGeneration = 1;
    std::unique_ptr<Impl> _impl;
    FrameTime _time;
    ScreenInfo _screen;
    Input _input;
    RandomSource _random;
    bool _paused = false;
    bool _quitRequested = false;
};

template <class T>
T& World::Service() {
    static_assert(std::is_base_of_v<WorldService, T>, "services derive from Engine::WorldService");
    if (auto* existing = LookUpService(typeid(T))) {
        return static_cast<T&>(*existing);
    }
    auto created = std::make_unique<T>(*this);
    T& result = *created;
    RegisterService(typeid(T), std::move(created));
    return result;
}

template <class T>
T* World::FindService() const {
    return static_cast<T*>(LookUpService(typeid(T)));
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    FoundComponents& cached = FoundFor(typeid(T), includeInactive);
    if (cached.generation != _hierarchyGeneration) {
        cached.found.clear();
        for (GameObject* object : AllObjects(includeInactive)) {
            for (const auto& component : object->Components()) {
                auto* typed = FastDowncast<T>(component.get());
                if (typed != nullptr && (includeInactive || component->Enabled())) {
                    cached.found.push_back(typed);
                }
            }
        }
        cached.generation = _hierarchyGeneration;
    }
    std::vector<T*> found;
    found.reserve(cached.found.size());
    for (void* typed : cached.found) {
        found.push_back(static_cast<T*>(typed));
    }
    return found;
}

}  // namespace Engine
