#include "framework/dialogs/dialog_widgets.h"

#include <utility>

#include "framework/localisation/language_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// How far the shadow shows below the face, and beside it.
constexpr float ShadowDrop = 14.0f;
constexpr float ShadowSide = 4.0f;

}  // namespace

std::string DialogWidgets::Localised(std::string_view chinese, std::string_view english) {
    const bool inChinese = LanguageManager::Instance().CurLanguage() == SystemLanguage::ChineseSimplified;
    return std::string(inChinese ? chinese : english);
}

Engine::GameObject& DialogWidgets::BuildTemplate(Engine::World& world, Engine::Transform* parent,
                                                 std::string name, Engine::Vector2 size,
                                                 const std::function<void(Engine::GameObject&)>& fill) {
    Engine::GameObject& root = world.CreateUIObject(std::move(name), parent);
    root.SetActive(false);
    root.GetRectTransform()->SetSizeDelta(size);
    fill(root);
    root.SetActive(true);
    return root;
}

Engine::GameObject& DialogWidgets::Element(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                                           Engine::Vector2 position) {
    Engine::GameObject& object = parent.GetWorld().CreateUIObject(std::move(name), &parent.GetTransform());
    Engine::RectTransform& rect = *object.GetRectTransform();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Engine::GameObject& DialogWidgets::Stretched(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& object = parent.GetWorld().CreateUIObject(std::move(name), &parent.GetTransform());
    object.GetRectTransform()->StretchToParent();
    return object;
}

Engine::Image& DialogWidgets::MakePanel(Engine::GameObject& object, const Engine::Color& face, float radius) {
    auto& shadow = object.AddComponent<Engine::Image>();
    shadow.SetColor(PanelShadow);
    shadow.SetCornerRadius(radius);
    Engine::GameObject& faceObject = Stretched(object, "Face");
    Engine::RectTransform& rect = *faceObject.GetRectTransform();
    rect.SetSizeDelta({-2.0f * ShadowSide, -ShadowDrop});
    rect.SetAnchoredPosition({0.0f, ShadowDrop * 0.5f});
    auto& image = faceObject.AddComponent<Engine::Image>();
    image.SetColor(face);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return shadow;
}

Engine::GameObject& DialogWidgets::TitleBarOf(Engine::GameObject& panel, std::string barName,
                                              std::string textName, float panelWidth, float height,
                                              const std::string& title) {
    const float panelHeight = panel.GetRectTransform()->SizeDelta().y;
    Engine::GameObject& bar = Element(panel, std::move(barName), {panelWidth - 2.0f * ShadowSide, height},
                                      {0.0f, (panelHeight - height) * 0.5f});
    auto& image = bar.AddComponent<Engine::Image>();
    image.SetColor(TitleBar);
    image.SetCornerRadius(PanelRadius);
    // The bar's lower corners are squared off by a strip over them, so it joins the face cleanly.
    Engine::GameObject& strip = Element(bar, "Join", {panelWidth - 2.0f * ShadowSide, PanelRadius},
                                        {0.0f, (PanelRadius - height) * 0.5f});
    auto& stripImage = strip.AddComponent<Engine::Image>();
    stripImage.SetColor(TitleBar);
    stripImage.SetRaycastTarget(false);
    Engine::GameObject& text = Stretched(bar, std::move(textName));
    MakeText(text, title, TitleFontSize, OnColour).SetBold(true);
    return bar;
}

Engine::Button& DialogWidgets::PillButton(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                                          Engine::Vector2 position, const Engine::Color& colour,
                                          const std::string& label) {
    Engine::GameObject& object = Element(parent, std::move(name), size, position);
    auto& face = object.AddComponent<Engine::Image>();
    face.SetColor(colour);
    face.SetCornerRadius(size.y * 0.5f);
    Engine::GameObject& text = Stretched(object, "Text");
    MakeText(text, label, ButtonFontSize, OnColour).SetBold(true);
    return object.AddComponent<Engine::Button>();
}

Engine::Text& DialogWidgets::MakeText(Engine::GameObject& object, const std::string& text, int fontSize,
                                      const Engine::Color& colour, Engine::TextAlignment alignment) {
    auto& widget = object.AddComponent<Engine::Text>();
    widget.SetText(text);
    widget.SetFontSize(fontSize);
    widget.SetColor(colour);
    widget.SetAlignment(alignment);
    widget.SetRaycastTarget(false);
    return widget;
}

}  // namespace OrventFramework
