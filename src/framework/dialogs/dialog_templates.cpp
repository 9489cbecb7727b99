/*
 * Supplies the mask template that DialogManager instantiates under its dialogs. The manager calls
 * Register from its constructor, and a builder is stored only for a path that has no template yet.
 */
#include "framework/dialogs/dialog_templates.h"

#include <utility>

#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/dialog_widgets.h"
#include "framework/dialogs/ui_mask.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_kit.h"

namespace OrventFramework {
namespace {

Engine::GameObject& BuildMask(Engine::World& world, Engine::Transform* parent) {
    return DialogWidgets::BuildTemplate(
        world, parent, "CW_UIMask", Engine::Vector2(0.0f), [](Engine::GameObject& root) {
            // The painted image covers the screen and receives the taps; UIMask on the same object
            // turns them into onClick. BuildTemplate keeps the root inactive until both are in
            // place.
            Engine::UIKit::Paint(Engine::UIKit::CoverScreen(root), DialogWidgets::Dim);
            root.AddComponent<UIMask>();
        });
}

}  // namespace

void DialogTemplates::Register(Engine::Resources& resources) {
    RegisterIfMissing(resources, DialogManager::MaskPath, BuildMask);
}

void DialogTemplates::RegisterIfMissing(Engine::Resources& resources, const char* path,
                                        Engine::Resources::TemplateBuilder builder) {
    // A game must register its own mask before the manager is constructed for it to be found here.
    if (!resources.HasTemplate(path)) {
        resources.RegisterTemplate(path, std::move(builder));
    }
}

}  // namespace OrventFramework
