/*
 * Runs the game one frame at a time and owns what takes part in it: objects, services, clock,
 * audio and the queues between them. Tick moves the clock, then calls starts, fixed steps,
 * updates, routines and listeners in a fixed order. Code running inside a frame does not remove
 * objects itself: Destroy and DeferStructuralChange only queue, and ApplyStructuralChanges carries
 * the queue out after LateUpdate. Life tokens tell the queues whether an entry's target still
 * exists. Destroyed objects stay in memory until ForgetDestroyedObjects frees them together.
 */
#include "platform/engine/world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "platform/engine/application_events.h"
#include "platform/engine/frame_hooks.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/recording_audio_backend.h"
#include "platform/engine/resources.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scheduler.h"

namespace Engine {
namespace {

// Set by the constructor and cleared as the destructor's last step, so objects and services being
// torn down can still call Current().
World* currentWorld = nullptr;

// A fixed step is due when the accumulated time reaches it up to float noise.
constexpr float fixedStepTolerance = 1e-6f;

// An empty path falls back to the directory fixed at build time by VARNEX_ASSET_DIR.
std::filesystem::path AssetDirectoryOrDefault(const std::filesystem::path& configured) {
    return configured.empty() ? std::filesystem::path(VARNEX_ASSET_DIR) : configured;
}

}  // namespace

struct World::Impl {
    Impl(World& world, WorldOptions& options)
        : dataDirectory(options.dataDirectory),
          audio(options.audio ? std::move(options.audio) : std::make_unique<RecordingAudioBackend>()),
          scheduler(world._time),
          routines(world._time),
          scenes(world),
          resources(world, AssetDirectoryOrDefault(options.assetDirectory)) {}

    // The raw pointer may be read only after `life` has shown the component to be alive; it can be
    // destroyed while it waits for its Start.
    struct PendingStart {
        Component* component;
        std::weak_ptr<LifeToken> life;
    };
    // A destruction (object or component) or a change handed to DeferStructuralChange.
    struct StructuralChange {
        // An entry sets just one of object, component and change. A change carries no life token,
        // which is why ApplyStructuralChanges tests for it first.
        GameObject* object = nullptr;
        Component* component = nullptr;
        std::weak_ptr<LifeToken> life;
        std::function<void()> change;
    };
    // `listener` turns null on removal; the entry itself stays until the sweep at PreRender.
    struct Listener {
        FramePhase phase;
        FrameListener* listener;
    };

    std::filesystem::path dataDirectory;
    // Creation order, which the frame hooks follow.
    std::vector<std::unique_ptr<GameObject>> objects;
    FrameHooks frameHooks;
    std::vector<PendingStart> pendingStarts;
    // Swapped with pendingStarts before running, so a Start that queues another component does not
    // grow the vector being walked. changesRunning does the same for structuralChanges.
    std::vector<PendingStart> startsRunning;
    std::vector<StructuralChange> structuralChanges;
    std::vector<StructuralChange> changesRunning;
    std::vector<Listener> listeners;
    // In creation order, which lets the destructor pop from the back. This list owns the services;
    // serviceIndex only points at them.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> services;
    std::unordered_map<std::type_index, WorldService*> serviceIndex;
    // Keyed by the type asked for, with and without inactive ones.
    std::unordered_map<std::type_index, FoundComponents> found[2];
    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<PreferencesStore> preferences;
    Scheduler scheduler;
    RoutineRunner routines;
    SceneManager scenes;
    Resources resources;
    MainThreadQueue mainThread;
    MessageBus messages;
    ApplicationEvents events;
    // Scaled time not yet used up by fixed steps. It can dip just below zero, since a step may run
    // up to the tolerance early: 0.0199995 is enough for a step of 0.02.
    float fixedAccumulator = 0.0f;
    // Spares ForgetDestroyedObjects a scan of every object in frames where none was destroyed.
    bool objectsDestroyed = false;
    bool tearingDown = false;
};

void World::RunFrameHook(FrameHook hook) {
    void (Component::*const call)() = hook == FrameHook::FixedUpdate ? &Component::FixedUpdate
                                      : hook == FrameHook::Update    ? &Component::Update
                                                                     : &Component::LateUpdate;
    for (Component* component : _impl->frameHooks.For(hook, _impl->objects)) {
        // Tested right before each call, so a component that an earlier one in this pass disabled
        // is skipped. A pending destruction is not tested: such a component still gets its
        // remaining hooks this frame.
        if (component->_gameObject->_activeInHierarchy && component->_started &&
            component->_enabledCallbackSent) {
            (component->*call)();
        }
    }
}

World::World(WorldOptions options) : _screen(options.screen), _random(options.randomSeed) {
    assert(currentWorld == nullptr && "only one world may live at a time");
    // Made in the body because _impl is declared before _time, which Impl hands to the scheduler
    // and routines: by now every member of World is constructed. _impl itself stays null until
    // Impl is complete, so constructors given the world there must not call methods that go
    // through it.
    _impl = std::make_unique<Impl>(*this, options);
    currentWorld = this;
    RandomSource::InstallGlobal(&_random);
}

World::~World() {
    // Set first: Destroy then ignores calls from OnDestroy, whose entries nobody would apply any
    // more.
    _impl->tearingDown = true;
    for (GameObject* root : RootObjects()) {
        DestroyNow(*root);
    }
    // Objects are freed before the services, so a component's destructor can still look a service
    // up.
    ForgetDestroyedObjects();
    // Emptiness is tested afresh each round, so a service created by another one's destructor is
    // destroyed too.
    while (!_impl->services.empty()) {
        // Popped before it is destroyed, so a service looking others up in its destructor finds
        // only those created before it.
        auto service = std::move(_impl->services.back().second);
        _impl->serviceIndex.erase(_impl->services.back().first);
        _impl->services.pop_back();
        service.reset();
    }
    // Current() still answers while Impl's members are destroyed, but reset nulls _impl first, so
    // their destructors must not call World methods that use it.
    _impl.reset();
    RandomSource::InstallGlobal(nullptr);
    currentWorld = nullptr;
}

// Requires a living world; code that may run without one asks HasCurrent() first.
World& World::Current() {
    assert(currentWorld != nullptr && "no world is alive");
    return *currentWorld;
}

bool World::HasCurrent() {
    return currentWorld != nullptr;
}

void World::Tick(float unscaledDeltaSeconds) {
    // A negative delta counts as zero: the frame still runs all its phases, but no clock goes
    // backwards.
    const float unscaled = std::max(0.0f, unscaledDeltaSeconds);
    _time.unscaledDeltaTime = unscaled;
    // With 0.016 s at a timeScale of 0.5 the frame gets 0.008 s. At 0 the scaled clock and the
    // fixed steps stand still while Update and the unscaled clock go on.
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    ++_time.frameCount;

    _impl->mainThread.Drain();
    _impl->messages.Deliver(*this);
    _input.BeginFrame();
    RunListeners(FramePhase::Input);

    // Comes before the fixed steps and Update, so a component started now gets both in this same
    // frame.
    RunStarts();
    _impl->fixedAccumulator += _time.deltaTime;
    // With a step of 0.02, a frame of 0.05 s runs two steps and carries 0.01 over; a long frame
    // runs as many as are due. _time.deltaTime keeps the whole frame's value during these steps.
    while (_impl->fixedAccumulator + fixedStepTolerance >= _time.fixedDeltaTime) {
        _impl->fixedAccumulator -= _time.fixedDeltaTime;
        RunFrameHook(FrameHook::FixedUpdate);
    }
    RunFrameHook(FrameHook::Update);

    _impl->routines.RunFrame();
    _impl->scheduler.RunFrame();
    RunListeners(FramePhase::Routines);
    RunListeners(FramePhase::Tweens);
    RunFrameHook(FrameHook::LateUpdate);

    // Follows LateUpdate, when no hook is walking the objects, and precedes the scene manager's
    // own changes.
    ApplyStructuralChanges();
    // A scene's objects start before it is first drawn, as if it had loaded between two frames:
    // otherwise its first frame shows what their Start has yet to fill in.
    if (_impl->scenes.RunStructuralPoint()) {
        // These components miss this frame's hooks and get their first Update in the next one.
        RunStarts();
    }
    RunListeners(FramePhase::PreRender);
}

// Rounds up, less a small slack so that float noise adds no step: a quotient of 60.00001 gives 60,
// while 6.6 gives 7. Zero seconds give 0 steps. `step` must be above zero.
int World::StepsFor(float seconds, float step) {
    return static_cast<int>(std::ceil(seconds / step - 1e-4f));
}

void World::AdvanceSeconds(float seconds, float step) {
    AdvanceFrames(StepsFor(seconds, step), step);
}

void World::AdvanceFrames(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
        Tick(step);
    }
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
    return AddObject(std::move(name), parent, false);
}

GameObject& World::CreateUIObject(std::string name, Transform* parent) {
    return AddObject(std::move(name), parent, true);
}

// The reference is taken before ownership moves into `objects`. It stays valid as that vector
// grows, because only the pointers move, not the object.
GameObject& World::AddObject(std::string name, Transform* parent, bool isUIElement) {
    auto created = std::make_unique<GameObject>(*this, std::move(name), isUIElement);
    GameObject& object = *created;
    object._sceneIndex = _impl->scenes.ActiveSceneIndex();
    _impl->objects.push_back(std::move(created));
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    } else {
        object.RefreshActivation();
    }
    return object;
}

void World::Destroy(GameObject& object) {
    // A second call for the same object changes nothing. During teardown the destructor destroys
    // every root itself.
    if (object._destroyPending || _impl->tearingDown) {
        return;
    }
    object._destroyPending = true;
    _impl->structuralChanges.push_back({&object, nullptr, object.Life(), nullptr});
}

void World::Destroy(Component& component) {
    if (component._destroyPending || _impl->tearingDown) {
        return;
    }
    component._destroyPending = true;
    _impl->structuralChanges.push_back({nullptr, &component, component.Life(), nullptr});
}

GameObject* World::Find(std::string_view name) const {
    for (GameObject* object : AllObjects(false)) {
        // An object awaiting destruction is passed over, so its name can be used again in the same
        // frame. Only its own flag counts: children of a doomed parent are still found. Among
        // duplicates the first in depth-first order wins.
        if (object->Name() == name && !object->_destroyPending) {
            return object;
        }
    }
    return nullptr;
}

World::FoundComponents& World::FoundFor(std::type_index type, bool includeInactive) const {
    // A new entry starts at generation 0 while the hierarchy starts at 1, so the first request for
    // a type is bound to fill it.
    return _impl->found[includeInactive ? 1 : 0][type];
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _impl->objects) {
        // Destroyed roots remain in `objects` until they are forgotten, so they have to be
        // filtered out here.
        if (object->GetTransform().Parent() == nullptr && !object->IsDestroyed()) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> found;
    std::vector<GameObject*> stack = RootObjects();
    // The stack gives back the last entry first, so roots and children are pushed in reverse.
    // Roots A and B, with A1 and A2 under A, come out as A, A1, A2, B.
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Skipping an inactive object drops its whole branch, as its children are never pushed.
        if (!includeInactive && !object->ActiveInHierarchy()) {
            continue;
        }
        found.push_back(object);
        const auto& children = object->GetTransform().Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            stack.push_back(&(*child)->GetGameObject());
        }
    }
    return found;
}

// No life token guards a change: the function itself must check that what it captured still
// exists. An empty function is dropped.
void World::DeferStructuralChange(std::function<void()> change) {
    if (change) {
        _impl->structuralChanges.push_back({nullptr, nullptr, {}, std::move(change)});
    }
}

Scheduler& World::GetScheduler() {
    return _impl->scheduler;
}

RoutineRunner& World::Routines() {
    return _impl->routines;
}

SceneManager& World::Scenes() {
    return _impl->scenes;
}

const std::filesystem::path& World::PersistentDataPath() const {
    return _impl->dataDirectory;
}

PreferencesStore& World::Preferences() {
    if (!_impl->preferences) {
        _impl->preferences = _impl->dataDirectory.empty()
                                 ? PreferencesStore::InMemory()
                                 : PreferencesStore::OpenInDirectory(_impl->dataDirectory);
    }
    return *_impl->preferences;
}

Resources& World::GetResources() {
    return _impl->resources;
}

AudioBackend& World::Audio() {
    return *_impl->audio;
}

MainThreadQueue& World::MainThread() {
    return _impl->mainThread;
}

MessageBus& World::Messages() {
    return _impl->messages;
}

ApplicationEvents& World::Events() {
    return _impl->events;
}

void World::SetApplicationPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Set before the callbacks, so ApplicationPaused() already gives them the new state.
    _paused = paused;
    if (paused) {
        Audio().PauseAll();
    } else {
        Audio().ResumeAll();
    }
    for (GameObject* object : AllObjects(true)) {
        // Walked by index because a callback may add a component and move the vector's storage;
        // the added one is then called as well.
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            object->_components[i]->OnApplicationPause(paused);
        }
    }
    _impl->events.RaisePause(paused);
}

// Announces the quit once and sets the flag. Tick does not look at it, so the caller of Tick has
// to stop by QuitRequested().
void World::Quit() {
    if (_quitRequested) {
        return;
    }
    _quitRequested = true;
    for (GameObject* object : AllObjects(true)) {
        for (std::size_t i = 0; i < object->_components.size(); ++i) {
            object->_components[i]->OnApplicationQuit();
        }
    }
    _impl->events.RaiseQuit();
}

// The pointer is not owned: a listener must be removed before it is destroyed. One listener may
// register for several phases, and RemoveFrameListener clears all its entries.
void World::AddFrameListener(FramePhase phase, FrameListener& listener) {
    _impl->listeners.push_back({phase, &listener});
}

void World::RemoveFrameListener(FrameListener& listener) {
    // Cleared, not erased: the listeners may be running right now.
    for (Impl::Listener& entry : _impl->listeners) {
        if (entry.listener == &listener) {
            entry.listener = nullptr;
        }
    }
}

void World::RegisterService(std::type_index type, std::unique_ptr<WorldService> service) {
    // Indexed before the move, which leaves `service` null.
    _impl->serviceIndex[type] = service.get();
    _impl->services.emplace_back(type, std::move(service));
}

WorldService* World::LookUpService(std::type_index type) const {
    const auto found = _impl->serviceIndex.find(type);
    return found == _impl->serviceIndex.end() ? nullptr : found->second;
}

void World::QueueStart(Component& component) {
    if (!component._startQueued) {
        component._startQueued = true;
        _impl->pendingStarts.push_back({&component, component.Life()});
    }
}

void World::RunStarts() {
    // Components enabled by a Start wait for the next frame; the buffers are reused every frame.
    std::swap(_impl->pendingStarts, _impl->startsRunning);
    for (const Impl::PendingStart& pending : _impl->startsRunning) {
        const auto life = pending.life.lock();
        // The lock fails once the token is gone; `alive` is false when the component was destroyed
        // but something still holds the token.
        if (!life || !life->alive) {
            continue;
        }
        Component& component = *pending.component;
        // Cleared even if the component was disabled meanwhile and is not started now, so that
        // QueueStart accepts it again later.
        component._startQueued = false;
        if (component._enabledCallbackSent && !component._started) {
            component._started = true;
            component.Start();
        }
    }
    _impl->startsRunning.clear();
}

void World::RunListeners(FramePhase phase) {
    auto& listeners = _impl->listeners;
    // Index and size are read anew each round, as OnFrame may add listeners; one added for the
    // running phase is called in this same pass.
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        if (listeners[i].phase == phase && listeners[i].listener != nullptr) {
            listeners[i].listener->OnFrame(phase);
        }
    }
    if (phase == FramePhase::PreRender) {
        std::erase_if(listeners, [](const Impl::Listener& entry) { return entry.listener == nullptr; });
    }
}

void World::ApplyStructuralChanges() {
    // Changes queued by the changes applied now are applied in the same pass.
    while (!_impl->structuralChanges.empty()) {
        std::swap(_impl->structuralChanges, _impl->changesRunning);
        for (Impl::StructuralChange& entry : _impl->changesRunning) {
            if (entry.change) {
                entry.change();
                continue;
            }
            const auto life = entry.life.lock();
            // An earlier entry may have taken this target along, as when a parent and then its
            // child were queued.
            if (!life || !life->alive) {
                continue;
            }
            if (entry.object != nullptr) {
                DestroyNow(*entry.object);
            } else {
                DestroyNow(*entry.component);
            }
        }
        _impl->changesRunning.clear();
    }
    ForgetDestroyedObjects();
}

void World::DestroyNow(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    std::vector<GameObject*> doomed{&object};
    // The list grows while it is walked, until it holds the whole subtree with parents ahead of
    // their children.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        for (Transform* child : doomed[i]->GetTransform().Children()) {
            doomed.push_back(&child->GetGameObject());
        }
    }
    for (GameObject* dying : doomed) {
        for (std::size_t i = 0; i < dying->_components.size(); ++i) {
            dying->_components[i]->TearDown();
        }
    }
    // Tokens die only now, so every OnDestroy could still reach its neighbours through Refs.
    for (GameObject* dying : doomed) {
        dying->_life->alive = false;
        for (const auto& component : dying->_components) {
            component->_life->alive = false;
        }
    }
    // Only the top object leaves its parent; its descendants stay attached to it and are freed
    // with it.
    object.GetTransform().DetachFromParent();
    _impl->objectsDestroyed = true;
    // Answers kept by FindComponents hold raw pointers to these components, so they must be
    // searched for anew.
    NoteHierarchyChange();
}

void World::DestroyNow(Component& component) {
    component.TearDown();
    component._life->alive = false;
    // This frees the component, so `component` must not be used after it. The token was marked
    // dead first for those who still hold it.
    std::erase_if(component._gameObject->_components,
                  [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
    NoteHierarchyChange();
    NoteComponentsChanged();
}

void World::ForgetDestroyedObjects() {
    if (std::exchange(_impl->objectsDestroyed, false)) {
        std::erase_if(_impl->objects,
                      [](const std::unique_ptr<GameObject>& object) { return object->IsDestroyed(); });
        // The frame hooks work on raw component pointers, so their lists must be rebuilt once the
        // owners are freed.
        NoteComponentsChanged();
    }
}

void World::NoteComponentsChanged() {
    _impl->frameHooks.Invalidate();
}

void World::ForgoFrameHook(const std::type_info& type, FrameHook hook) {
    _impl->frameHooks.Forgo(type, hook);
}

}  // namespace Engine
