#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_types.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace Engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace Engine

namespace OrventFramework {

// Opens modal dialogs from templates by resource path: at most one open dialog per path, each
// over a mask of its own, on a persistent canvas above the game's screens. Dialogs opened with
// Create appear at once; those opened with Open wait in a queue and appear one after the other.
//
// A template that does not exist is the caller's error: Create, Open and Add raise
// std::runtime_error("not find dialog " + path) and leave nothing behind.
class DialogManager final : public Engine::WorldService {
  public:
    // One queued request to open a dialog.
    struct OpenData {
        std::string path;
        std::any data;
        bool isOpen = false;
        DialogCallback closCallback;
        PanelMaskMode maskMode = PanelMaskMode::Block;
    };

    static constexpr const char* MaskPath = "Prefabs/CW_UIMask";

    static DialogManager& Instance();
    explicit DialogManager(Engine::World& world);

    Engine::Canvas* DialogCanvas() const { return _dialogCanvas.Get(); }
    void SetDialogCanvas(Engine::Canvas* canvas);
    // The dialogs open now, by path.
    const std::map<std::string, Engine::Ref<Dialog>, std::less<>>& Dialogs() const { return _dialogs; }

    // Open at once; nothing is returned (and an error is logged) while a dialog with that path is
    // open. Without a parent the dialog goes on the dialog canvas; without a mask mode over a
    // Block mask.
    Dialog* Create(std::string_view path, DialogCallback cb);
    Dialog* Create(std::string_view path, std::any param, DialogCallback cb);
    Dialog* Create(std::string_view path, std::any param, Engine::Transform& parent, DialogCallback cb);
    Dialog* Create(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb);

    // Queue a request and open the next one if no queued dialog is open.
    void Open(std::string_view path, DialogCallback cb);
    void Open(std::string_view path, std::any param, DialogCallback cb);
    void Open(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb);
    // Only queue.
    void Add(std::string_view path, DialogCallback cb);
    void Add(std::string_view path, std::any param, DialogCallback cb);
    void Add(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb);

    void TryOpen();
    // Forgets the queued request whose dialog is open, so the next one may open.
    void DelOpenData();
    // True when the request at the head of the queue has this path.
    bool NeedTryOpen(std::string_view prefPath) const;
    bool HasDialog(std::string_view path) const;
    bool HasDialog() const;
    static void ReleaseMask(Engine::GameObject* mask);

    // Called by a dialog once it is gone.
    void OnDialogDestroyed(const Dialog& dialog);

  private:
    void SetUpCanvas();
    Engine::Transform& CanvasTransform();
    Dialog* CreateDialog(std::string_view path, std::any param, Engine::Transform& parent,
                         PanelMaskMode maskMode, DialogCallback cb);
    void RequireTemplate(std::string_view path) const;
    void Enqueue(std::string_view path, std::any param, PanelMaskMode maskMode, DialogCallback cb);

    Engine::World* _world;
    Engine::Ref<Engine::Canvas> _dialogCanvas;
    std::map<std::string, Engine::Ref<Dialog>, std::less<>> _dialogs;
    std::deque<OpenData> _panelsQueue;
    std::optional<OpenData> _openData;
    // The dialog of _openData, once created.
    Engine::Ref<Dialog> _openDialog;
    bool _opening = false;
    Engine::Subscription _sceneLoaded;
};

}  // namespace OrventFramework
