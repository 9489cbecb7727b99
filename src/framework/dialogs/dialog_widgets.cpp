/*
 * Builds the shared pieces of framework panels from UI kit elements: template roots, shadowed
 * panels, title bars and pill buttons. Captions pass through Localise, which sets the text and
 * attaches a component to keep it current. Title bars rely on the geometry MakePanel gives a
 * panel, so both use the same shadow margins.
 */
#include "framework/dialogs/dialog_widgets.h"

#include <utility>

#include "framework/localisation/language_manager.h"
#include "framework/localisation/language_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

using Engine::UIKit;

// How far the shadow shows below the face, and beside it.
constexpr float ShadowDrop = 14.0f;
constexpr float ShadowSide = 4.0f;

}  // namespace

Engine::Text& DialogWidgets::Localise(Engine::Text& text, std::string key) {
    // The text is looked up before key is moved into the component on the next line.
    text.SetText(LanguageManager::Instance().GetText(key));
    text.GetGameObject().AddComponent<LanguageText>(std::move(key));
    return text;
}

Engine::GameObject& DialogWidgets::BuildTemplate(Engine::World& world, Engine::Transform* parent,
                                                 std::string name, Engine::Vector2 size,
                                                 const std::function<void(Engine::GameObject&)>& fill) {
    Engine::GameObject& root = world.CreateUIObject(std::move(name), parent);
    root.SetActive(false);
    // The size is set before fill runs, so content such as a title bar can read the root's height.
    root.GetRectTransform()->SetSizeDelta(size);
    fill(root);
    root.SetActive(true);
    return root;
}

Engine::Image& DialogWidgets::MakePanel(Engine::GameObject& object, const Engine::Color& face, float radius) {
    Engine::Image& shadow = UIKit::Paint(object, PanelShadow, radius);
    Engine::GameObject& faceObject = UIKit::Stretched(object.GetTransform(), "Face");
    Engine::RectTransform& rect = *faceObject.GetRectTransform();
    // The size delta is relative to the stretched parent. A 800 x 600 object gets a 792 x 586
    // face, and raising it by 7 puts its top flush with the object's, leaving 14 units of shadow
    // below and 4 on each side.
    rect.SetSizeDelta({-2.0f * ShadowSide, -ShadowDrop});
    rect.SetAnchoredPosition({0.0f, ShadowDrop * 0.5f});
    // Taps pass through the face to the shadow image, which spans the whole object.
    UIKit::Paint(faceObject, face, radius).SetRaycastTarget(false);
    return shadow;
}

Engine::GameObject& DialogWidgets::TitleBarOf(Engine::GameObject& panel, std::string barName,
                                              std::string textName, float panelWidth, float height,
                                              std::string titleKey) {
    // Reads the size delta as the real height, so the panel needs a fixed size set beforehand, not
    // a stretched one.
    const float panelHeight = panel.GetRectTransform()->SizeDelta().y;
    const float width = panelWidth - 2.0f * ShadowSide;
    // Centres are measured from the panel's middle: a 120 high bar on a 600 high panel sits at y =
    // 240, so its top edge meets the panel's at 300.
    Engine::Image& bar = UIKit::Panel(panel.GetTransform(), std::move(barName), {width, height},
                                      {0.0f, (panelHeight - height) * 0.5f}, TitleBar, PanelRadius);
    // The bar's lower corners are squared off by a strip over them, so it joins the face cleanly.
    UIKit::Panel(bar.GetTransform(), "Join", {width, PanelRadius}, {0.0f, (PanelRadius - height) * 0.5f},
                 TitleBar)
        .SetRaycastTarget(false);
    // Added after the strip, so the title draws over it.
    Localise(UIKit::Label(bar.GetTransform(), std::move(textName), "",
                          {.fontSize = TitleFontSize, .color = OnColour, .bold = true}),
             std::move(titleKey));
    return bar.GetGameObject();
}

Engine::Button& DialogWidgets::PillButton(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                                          Engine::Vector2 position, const Engine::Color& colour,
                                          std::string labelKey) {
    Engine::Image& face =
        UIKit::Panel(parent.GetTransform(), std::move(name), size, position, colour, size.y * 0.5f);
    Localise(UIKit::Label(face.GetTransform(), "Text", "",
                          {.fontSize = ButtonFontSize, .color = OnColour, .bold = true}),
             std::move(labelKey));
    return face.GetGameObject().AddComponent<Engine::Button>();
}

}  // namespace OrventFramework
