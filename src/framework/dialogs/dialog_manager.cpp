/*
 * Turns dialog requests into live objects, either at once or one at a time through a queue. Both
 * routes end in CreateDialog, which rejects a path that is already open, builds mask and dialog,
 * and records the dialog by path until its result callback removes it. The queue keeps its current
 * request in _openData and that request's dialog in _openDialog. TryOpen moves on once that dialog
 * is gone, which OnDialogDestroyed prompts.
 */
#include "framework/dialogs/dialog_manager.h"

#include <stdexcept>
#include <utility>

#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog_templates.h"
#include "framework/dialogs/framework_canvas.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/canvas.h"

namespace OrventFramework {

DialogManager& DialogManager::Instance() {
    return Engine::World::Current().Service<DialogManager>();
}

DialogManager::DialogManager(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("DialogManager init");
    // The mask template has to be registered before the first masked dialog is created, since
    // CreateDialog instantiates it by path.
    DialogTemplates::Register(world.GetResources());
    SetUpCanvas();
    _sceneLoaded = world.Scenes().OnSceneActivated([this](int /*index*/) { SetUpCanvas(); });
}

// Passing null clears the reference, so the next SetUpCanvas builds a new default canvas.
void DialogManager::SetDialogCanvas(Engine::Canvas* canvas) {
    _dialogCanvas = canvas != nullptr ? Engine::RefTo(*canvas) : Engine::Ref<Engine::Canvas>();
}

Dialog* DialogManager::Create(std::string_view path, DialogCallback cb) {
    return Create(path, std::any(), std::move(cb));
}

Dialog* DialogManager::Create(std::string_view path, std::any param, DialogCallback cb) {
    return CreateDialog(path, std::move(param), CanvasTransform(), PanelMaskMode::Block, std::move(cb));
}

Dialog* DialogManager::Create(std::string_view path, std::any param, Engine::Transform& parent,
                              DialogCallback cb) {
    return CreateDialog(path, std::move(param), parent, PanelMaskMode::Block, std::move(cb));
}

Dialog* DialogManager::Create(std::string_view path, std::any param, PanelMaskMode maskMode,
                              DialogCallback cb) {
    return CreateDialog(path, std::move(param), CanvasTransform(), maskMode, std::move(cb));
}

void DialogManager::Open(std::string_view path, DialogCallback cb) {
    Open(path, std::any(), PanelMaskMode::Block, std::move(cb));
}

void DialogManager::Open(std::string_view path, std::any param, DialogCallback cb) {
    Open(path, std::move(param), PanelMaskMode::Block, std::move(cb));
}

void DialogManager::Open(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb) {
    Enqueue(path, std::move(param), maskMode, std::move(cb));
    TryOpen();
}

void DialogManager::Add(std::string_view path, DialogCallback cb) {
    Enqueue(path, std::any(), PanelMaskMode::Block, std::move(cb));
}

void DialogManager::Add(std::string_view path, std::any param, DialogCallback cb) {
    Enqueue(path, std::move(param), PanelMaskMode::Block, std::move(cb));
}

void DialogManager::Add(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb) {
    Enqueue(path, std::move(param), maskMode, std::move(cb));
}

void DialogManager::TryOpen() {
    // A queued dialog destroyed by other means than closing it no longer holds the queue up.
    if (_openData && (_openDialog || _opening)) {
        return;
    }
    _openData.reset();
    while (!_panelsQueue.empty()) {
        _openData = std::move(_panelsQueue.front());
        _panelsQueue.pop_front();
        // A dialog may queue others from its Init; they wait for it.
        _opening = true;
        // The path is passed as a view into _openData, so that request must stay in place during
        // the call; _opening makes a nested TryOpen return early instead of replacing it. Data and
        // callback are copied.
        Dialog* dialog = CreateDialog(_openData->path, _openData->data, CanvasTransform(),
                                      _openData->maskMode, _openData->closCallback);
        _opening = false;
        if (dialog != nullptr) {
            _openDialog = Engine::RefTo(*dialog);
            return;
        }
        // Refused (its path is open already): the queue goes on with the next request.
        _openData.reset();
    }
}

// Clears the request and the dialog reference together; the dialog itself is not closed.
void DialogManager::DelOpenData() {
    _openData.reset();
    _openDialog = nullptr;
}

// With A and then B queued, B gives false until A has been taken; an empty queue gives false too.
bool DialogManager::NeedTryOpen(std::string_view prefPath) const {
    return !_panelsQueue.empty() && _panelsQueue.front().path == prefPath;
}

// An entry can outlast its dialog if the dialog was destroyed without its result callback running.
// The empty reference then counts as not open, so the path can be used again.
bool DialogManager::HasDialog(std::string_view path) const {
    const auto found = _dialogs.find(path);
    return found != _dialogs.end() && found->second;
}

bool DialogManager::HasDialog() const {
    for (const auto& [path, dialog] : _dialogs) {
        if (dialog) {
            return true;
        }
    }
    return false;
}

void DialogManager::ReleaseMask(Engine::GameObject* mask) {
    // Null is what a dialog opened without a mask has, and a mask may already have been destroyed
    // along with its parent.
    if (mask != nullptr && !mask->IsDestroyed()) {
        mask->GetWorld().Destroy(*mask);
    }
}

void DialogManager::OnDialogDestroyed(const Dialog& dialog) {
    // Only the queued dialog's own end frees the queue: a dialog opened at once closing meanwhile
    // must not let a second queued dialog open over the first.
    if (_openDialog.Get() == &dialog) {
        DelOpenData();
    }
    // Runs whichever dialog ended, so requests queued with Add also start when a directly created
    // dialog goes. While a queued dialog is still open the call returns at once.
    TryOpen();
}

// Builds the canvas on first use, or again if the old one is gone; otherwise it only renews the
// camera, which FrameworkCanvas::Create has already set on a new canvas.
void DialogManager::SetUpCanvas() {
    if (!_dialogCanvas) {
        const FrameworkConfig& config = FrameworkConfig::Get();
        _dialogCanvas = Engine::RefTo(FrameworkCanvas::Create(
            *_world, "DialogCanvas", config.DialogSortingOrder, config.DialogPlaneDistance));
        return;
    }
    FrameworkCanvas::PointAtCamera(*_dialogCanvas);
}

Engine::Transform& DialogManager::CanvasTransform() {
    SetUpCanvas();
    return _dialogCanvas->GetTransform();
}

Dialog* DialogManager::CreateDialog(std::string_view path, std::any param, Engine::Transform& parent,
                                    PanelMaskMode maskMode, DialogCallback cb) {
    // Tested before the template, so a repeated path returns null and does not throw.
    if (HasDialog(path)) {
        Engine::Log::Error("Dialog already exists，path:" + std::string(path));
        return nullptr;
    }
    // Throws before the mask is created, so a missing template leaves no stray mask behind.
    RequireTemplate(path);
    Engine::Resources& resources = _world->GetResources();
    Engine::GameObject* mask = nullptr;
    if (maskMode != PanelMaskMode::None) {
        // Mask first, then dialog, each moved to last sibling: the pair lands above older
        // siblings, with the dialog over its own mask.
        mask = resources.Instantiate(MaskPath, &parent);
        mask->GetTransform().SetAsLastSibling();
    }
    Engine::GameObject& object = *resources.Instantiate(path, &parent);
    object.GetTransform().SetAsLastSibling();
    Dialog* dialog = object.GetComponent<Dialog>();
    // A template without a Dialog component gets a plain one, so the manager can still track it.
    if (dialog == nullptr) {
        dialog = &object.AddComponent<Dialog>();
    }
    dialog->Init(param);
    dialog->InitMask(mask, maskMode == PanelMaskMode::ClickDisappear);
    std::string key(path);
    // The path is freed before the opener's callback runs, so that callback may open the same
    // dialog again. The closure holds its own copy of key, because the original is moved into the
    // map below.
    dialog->InitCallback([this, key, cb = std::move(cb)](const std::any& result) {
        _dialogs.erase(key);
        if (cb) {
            cb(result);
        }
    });
    dialog->SetDialogPath(key);
    // Assigning replaces a leftover entry whose dialog was destroyed; a plain insert would keep
    // the dead reference.
    _dialogs.insert_or_assign(std::move(key), Engine::RefTo(*dialog));
    return dialog;
}

void DialogManager::RequireTemplate(std::string_view path) const {
    if (!_world->GetResources().HasTemplate(path)) {
        throw std::runtime_error("not find dialog " + std::string(path));
    }
}

void DialogManager::Enqueue(std::string_view path, std::any param, PanelMaskMode maskMode,
                            DialogCallback cb) {
    // Checked here, where the caller can hear it, rather than when the request's turn comes.
    RequireTemplate(path);
    _panelsQueue.push_back(OpenData{std::string(path), std::move(param), false, std::move(cb), maskMode});
}

}  // namespace OrventFramework
