/*
 * Registers builders for the compliance dialogs, a landscape and a portrait one for each, and
 * makes the age badge that screens can place. A registered builder runs when its template is
 * wanted: BuildPanel makes the common frame, and a fill function adds the body, the buttons and
 * finally the dialog component. The dialogs find their widgets by object name, so the names given
 * here are a contract with those classes. Positions count from the panel's centre with y upwards,
 * and the sizes come from the shared Layout constants.
 */
#include "sdk/compliance/compliance_templates.h"

#include <functional>
#include <string>

#include "framework/dialogs/dialog_show_hide_scale_anim.h"
#include "framework/dialogs/dialog_templates.h"
#include "framework/dialogs/dialog_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/text_input.h"
#include "platform/engine/ui/ui_kit.h"
#include "sdk/compliance/age_badges.h"
#include "sdk/compliance/age_panel.h"
#include "sdk/compliance/age_widget.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/compliance/privacy_confirm_p_panel.h"
#include "sdk/compliance/privacy_detail_p_panel.h"
#include "sdk/compliance/privacy_panel.h"
#include "sdk/compliance/real_name_panel.h"
#include "sdk/compliance/terms_detail_panel.h"
#include "services/vocabulary/sdk_config.h"

namespace OrventSDK {
namespace {

using Engine::Vector2;
using W = OrventFramework::DialogWidgets;
using Fill = std::function<void(Engine::GameObject&)>;

constexpr Engine::Color Link = Engine::Color::FromBytes(255, 140, 66);
constexpr Engine::Color Well = Engine::Color::FromBytes(255, 255, 255);
constexpr Engine::Color Hint = Engine::Color::FromBytes(160, 150, 140);
// Taken off each side of the well: a landscape body of 1200 by 470 leaves a viewport of 1152 by
// 422.
constexpr float ViewportInset = 24.0f;
constexpr int DocumentFontSize = 46;
constexpr int LinkFontSize = 50;
// Room for any name and a mistyped number, which the dialog then refuses with a reason.
constexpr int FieldCharacters = 30;

// Where the parts of a compliance panel go, in canvas units.
struct Layout {
    Vector2 panel;
    // Measured down from the panel's top edge; the body has to start below it.
    float titleHeight;
    // The body: the message of a question, the scroll view of a document, the form of the real name.
    Vector2 body;
    // The body's centre, not its edge, so a taller body grows both up and down.
    float bodyY;
    Vector2 button;
    // The centre of the bottom row; a single button and a pair both use it.
    float buttonY;
    // How far the two buttons of a pair stand from the centre.
    float pairOffset;
};

// The numbers depend on one another. The panel's top is at 440 and the title ends at 294; the body
// runs from 265 to -205, the button from -265 to -395, and the panel ends at -440. A pair leaves
// 80 units between its buttons.
constexpr Layout Landscape{.panel = {1360.0f, 880.0f},
                           .titleHeight = 146.0f,
                           .body = {1200.0f, 470.0f},
                           .bodyY = 30.0f,
                           .button = {420.0f, 130.0f},
                           .buttonY = -330.0f,
                           .pairOffset = 250.0f};
// Here the title ends at 554, the body runs from 505 to -425 and the button from -525 to -655,
// within a panel ending at -700.
constexpr Layout Portrait{.panel = {960.0f, 1400.0f},
                          .titleHeight = 146.0f,
                          .body = {840.0f, 930.0f},
                          .bodyY = 40.0f,
                          .button = {380.0f, 130.0f},
                          .buttonY = -590.0f,
                          .pairOffset = 210.0f};

// A question needs less height than a document on a tall screen.
constexpr Layout PortraitQuestion{.panel = {960.0f, 1060.0f},
                                  .titleHeight = 146.0f,
                                  .body = {840.0f, 520.0f},
                                  .bodyY = 40.0f,
                                  .button = {380.0f, 130.0f},
                                  .buttonY = -420.0f,
                                  .pairOffset = 210.0f};

// A panel template with its title bar and scale animation; `fill` adds the body and the dialog.
Engine::GameObject& BuildPanel(Engine::World& world, Engine::Transform* parent, const char* name,
                               const Layout& layout, const std::string& titleKey, const Fill& fill) {
    // The inner function captures by reference, so it may only run while BuildPanel is still on
    // the stack.
    return W::BuildTemplate(world, parent, name, layout.panel, [&](Engine::GameObject& root) {
        W::MakePanel(root, W::PanelFace);
        W::TitleBarOf(root, "TitleBg", "TitleText", layout.panel.x, layout.titleHeight, titleKey);
        // The body and the dialog go in after the panel face and title bar, before the animation
        // component.
        fill(root);
        root.AddComponent<OrventFramework::DialogShowHideScaleAnim>();
    });
}

Engine::Text& Message(Engine::GameObject& root, Vector2 size, Vector2 position, std::string key) {
    Engine::GameObject& message = Engine::UIKit::Element(root.GetTransform(), "MessageText", size, position);
    // The text starts empty because its words come from the localisation key.
    return W::Localise(Engine::UIKit::Write(message, "", {W::BodyFontSize - 8, W::Ink}), std::move(key));
}

// A child of the content pinned to its top, across its width.
Engine::RectTransform& TopOfContent(Engine::GameObject& object) {
    Engine::RectTransform& rect = *object.GetRectTransform();
    // Both anchors lie on the parent's top edge and span its width. A size delta of zero then
    // means as wide as the parent and no height, and the pivot at the top makes any height set
    // later extend downwards.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return rect;
}

// The scroll view of a document: a white well whose viewport clips a content that grows downwards.
Engine::GameObject& ScrollView(Engine::GameObject& root, const Layout& layout) {
    // The object is named by the same constant that AgePanel uses to find the scroll view.
    Engine::GameObject& view = Engine::UIKit::Element(root.GetTransform(), ComplianceUi::ScrollViewPath,
                                                      layout.body, {0.0f, layout.bodyY});
    Engine::UIKit::Paint(view, Well, 24.0f);
    Engine::GameObject& viewport = Engine::UIKit::Stretched(view.GetTransform(), "Viewport");
    // A size delta on a stretched object is added to the parent's size, so the inset is doubled
    // and negative to leave 24 units free on each side.
    viewport.GetRectTransform()->SetSizeDelta({-2.0f * ViewportInset, -2.0f * ViewportInset});
    Engine::GameObject& content = Engine::UIKit::Element(viewport.GetTransform(), "Content", {0.0f, 0.0f});
    TopOfContent(content);
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(viewport.GetRectTransform());
    scroll.SetContent(content.GetRectTransform());
    // Callers get the content, not the view, because documents are added beneath it.
    return content;
}

void AddContentText(Engine::GameObject& content) {
    // The name is part of the path by which a dialog finds its text, so it must stay in step with
    // ComplianceUi::ContentTextPath.
    Engine::GameObject& text = Engine::UIKit::Element(content.GetTransform(), "ContentText", {0.0f, 0.0f});
    TopOfContent(text);
    // Wrapping holds long lines to the content's width, so a longer document needs more height
    // only.
    Engine::UIKit::Write(text, "", {DocumentFontSize, W::Ink, Engine::TextAlignment::UpperLeft})
        .SetWrap(true);
}

Engine::Button& SingleButton(Engine::GameObject& root, const Layout& layout, const char* name,
                             const std::string& labelKey) {
    // The name varies because dialogs look for different ones: AgePanel wants "CloseBtn".
    return W::PillButton(root, name, layout.button, {0.0f, layout.buttonY}, W::Confirm, labelKey);
}

void ButtonPair(Engine::GameObject& root, const Layout& layout, const std::string& declineKey,
                const std::string& acceptKey) {
    // Declining is on the left and accepting on the right, under the same two names for each
    // question.
    W::PillButton(root, "CancelBtn", layout.button, {-layout.pairOffset, layout.buttonY}, W::Dismiss,
                  declineKey);
    W::PillButton(root, "OKBtn", layout.button, {layout.pairOffset, layout.buttonY}, W::Confirm, acceptKey);
}

// A document link: a pill in the title's colour with a label small enough for the longer names.
void LinkButton(Engine::GameObject& root, const char* name, Vector2 size, Vector2 position,
                const std::string& labelKey) {
    Engine::Button& button = W::PillButton(root, name, size, position, Link, labelKey);
    // This counts on the label being the pill's first child; if that child has no Text, the size
    // stays as PillButton set it.
    if (auto* text = button.GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Text>()) {
        text->SetFontSize(LinkFontSize);
    }
}

Engine::GameObject& BuildConsent(Engine::World& world, Engine::Transform* parent, const char* name,
                                 const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_privacy_title", [&layout](Engine::GameObject& root) {
        // The message fills what the title leaves above the links, which stand over the answers.
        const Vector2 linkSize{layout.button.x, 110.0f};
        // With links 110 high and buttons 130 high, a distance of 170 between centres leaves a gap
        // of 50.
        const float linkY = layout.buttonY + 170.0f;
        // The message box is worked out from its edges, so layout.body gives only its width. For
        // PortraitQuestion the links sit at -250, top is 360 and bottom is -179, which makes a box
        // 539 high centred at 90.5. Landscape gives 270 and -89, so 359 high with the same centre.
        const float top = layout.panel.y * 0.5f - layout.titleHeight - 24.0f;
        const float bottom = linkY + linkSize.y * 0.5f + 16.0f;
        Message(root, {layout.body.x, top - bottom}, {0.0f, (top + bottom) * 0.5f}, "sdk_privacy_message");
        LinkButton(root, "PrivacyBtn", linkSize, {-layout.pairOffset, linkY}, "sdk_privacy_policy_link");
        LinkButton(root, "TermsBtn", linkSize, {layout.pairOffset, linkY}, "sdk_terms_link");
        ButtonPair(root, layout, "sdk_privacy_decline", "sdk_privacy_accept");
        // Added after the children, so the widgets exist by the time the dialog looks for them.
        root.AddComponent<PrivacyPanel>();
    });
}

Engine::GameObject& BuildConfirm(Engine::World& world, Engine::Transform* parent, const char* name,
                                 const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_confirm_title", [&layout](Engine::GameObject& root) {
        Message(root, layout.body, {0.0f, layout.bodyY}, "sdk_confirm_message");
        ButtonPair(root, layout, "sdk_confirm_quit", "sdk_confirm_accept");
        root.AddComponent<PrivacyConfirmPPanel>();
    });
}

Engine::GameObject& BuildPolicy(Engine::World& world, Engine::Transform* parent, const char* name,
                                const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_policy_title", [&layout](Engine::GameObject& root) {
        // The text is left empty; the template itself holds no policy wording.
        AddContentText(ScrollView(root, layout));
        SingleButton(root, layout, "OKBtn", "sdk_document_ok");
        root.AddComponent<PrivacyDetailPPanel>();
    });
}

Engine::GameObject& BuildTerms(Engine::World& world, Engine::Transform* parent, const char* name,
                               const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_terms_title", [&layout](Engine::GameObject& root) {
        Engine::GameObject& content = ScrollView(root, layout);
        // The count is shared with the page addresses, and numbering starts at 1 in both, so
        // "Page2" matches the second document.
        for (int page = 1; page <= CompliancePaths::TermsPageCount; ++page) {
            Engine::GameObject& picture =
                Engine::UIKit::Element(content.GetTransform(), "Page" + std::to_string(page), {0.0f, 0.0f});
            Engine::RectTransform& rect = *picture.GetRectTransform();
            // Anchored to the middle of the top edge instead of stretched, so a page's width is
            // its own and not the content's. All pages start here with no size and at the same
            // spot; nothing in this builder stacks them.
            rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rect.SetPivot({0.5f, 1.0f});
            picture.AddComponent<Engine::Image>().SetRaycastTarget(false);
        }
        SingleButton(root, layout, "OKBtn", "sdk_document_ok");
        root.AddComponent<TermsDetailPanel>();
    });
}

Engine::GameObject& BuildAge(Engine::World& world, Engine::Transform* parent, const char* name,
                             const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_age_title", [&layout](Engine::GameObject& root) {
        // The scroll view, its text and "CloseBtn" are the three things AgePanel::Awake looks up.
        AddContentText(ScrollView(root, layout));
        SingleButton(root, layout, "CloseBtn", "sdk_age_close");
        root.AddComponent<AgePanel>();
    });
}

// Half of this is also the field's corner radius, which gives it round ends.
constexpr float FieldHeight = 120.0f;

// Where one field of the real-name form and its label go.
struct FormRow {
    Vector2 captionSize;
    // Centres, like fieldAt, measured from the middle of the panel.
    Vector2 captionAt;
    Vector2 fieldSize;
    Vector2 fieldAt;
};

// Beside its label on a wide panel, below it on a tall one; `y` is the field's centre.
FormRow RowAt(const Layout& layout, float y) {
    constexpr float LabelWidth = 300.0f;
    const float width = layout.body.x;
    // A square panel counts as wide, the same test BuildRealName makes; the two must agree or
    // labels and row spacing will not match.
    if (layout.panel.x >= layout.panel.y) {
        // Label and field together fill the body's width. At 1200 the label is centred at -450 and
        // spans -600 to -300, and the field is 900 wide, centred at 150, spanning -300 to 600.
        return {{LabelWidth, FieldHeight},
                {(LabelWidth - width) * 0.5f, y},
                {width - LabelWidth, FieldHeight},
                {LabelWidth * 0.5f, y}};
    }
    // The label spans y + 65 to y + 145 and the field's top is at y + 60, which leaves 5 units
    // between them.
    return {{width, 80.0f}, {0.0f, y + 105.0f}, {width, FieldHeight}, {0.0f, y}};
}

// A labelled single-line field: a white well with the typed text and a hint while it is empty.
void InputRow(Engine::GameObject& root, const char* name, const FormRow& row, std::string labelKey,
              std::string hintKey) {
    // The suffix keeps the label's name apart from the field's, which takes the plain name.
    Engine::GameObject& caption = Engine::UIKit::Element(root.GetTransform(), std::string(name) + "Label",
                                                         row.captionSize, row.captionAt);
    W::Localise(
        Engine::UIKit::Write(caption, "", {W::BodyFontSize - 8, W::Ink, Engine::TextAlignment::MiddleLeft}),
        std::move(labelKey));
    Engine::GameObject& field = Engine::UIKit::Element(root.GetTransform(), name, row.fieldSize, row.fieldAt);
    Engine::UIKit::Paint(field, Well, FieldHeight * 0.5f);
    Engine::GameObject& placeholder = Engine::UIKit::Stretched(field.GetTransform(), "Placeholder");
    // Leaves 30 units free at each end, clear of the rounded ends. The typed text below has the
    // same inset, so it starts where the hint did.
    placeholder.GetRectTransform()->SetSizeDelta({-60.0f, 0.0f});
    auto& hintText =
        W::Localise(Engine::UIKit::Write(placeholder, "",
                                         {W::BodyFontSize - 12, Hint, Engine::TextAlignment::MiddleLeft}),
                    std::move(hintKey));
    hintText.SetWrap(false);
    Engine::GameObject& typed = Engine::UIKit::Stretched(field.GetTransform(), "Text");
    typed.GetRectTransform()->SetSizeDelta({-60.0f, 0.0f});
    auto& typedText =
        Engine::UIKit::Write(typed, "", {W::BodyFontSize - 8, W::Ink, Engine::TextAlignment::MiddleLeft});
    // Without this, a long entry would break onto a second line in a field made for one.
    typedText.SetWrap(false);
    auto& input = field.AddComponent<Engine::TextInput>();
    // The input works on these two texts, so they are made first and handed over as pointers.
    input.SetTextComponent(&typedText);
    input.SetPlaceholder(&hintText);
    input.SetCharacterLimit(static_cast<std::size_t>(FieldCharacters));
}

Engine::GameObject& BuildRealName(Engine::World& world, Engine::Transform* parent, const char* name,
                                  const Layout& layout) {
    return BuildPanel(world, parent, name, layout, "sdk_real_name_title",
                      [&layout](Engine::GameObject& root) {
                          const bool wide = layout.panel.x >= layout.panel.y;
                          // Everything is laid out downwards from the body's top edge. In
                          // landscape that is 265: the message ends at 65 and the fields are
                          // centred at -15 and -165, the lower one ending at -225, above the
                          // button's top at -265.
                          const float top = layout.bodyY + layout.body.y * 0.5f;
                          const float messageHeight = wide ? 200.0f : 300.0f;
                          Message(root, {layout.body.x, messageHeight}, {0.0f, top - messageHeight * 0.5f},
                                  "sdk_real_name_message");
                          // On a tall panel the label reaches 145 above the field's centre, so 190
                          // leaves 45 below the message. With the top at 505 the fields are
                          // centred at 15 and -275.
                          const float firstRow = top - messageHeight - (wide ? 80.0f : 190.0f);
                          // Tall rows need the larger step because each one has its label above
                          // the field.
                          const float rowStep = wide ? 150.0f : 290.0f;
                          InputRow(root, "NameInput", RowAt(layout, firstRow), "sdk_real_name_name",
                                   "sdk_real_name_name_hint");
                          InputRow(root, "IDCardInput", RowAt(layout, firstRow - rowStep), "sdk_real_name_id",
                                   "sdk_real_name_id_hint");
                          SingleButton(root, layout, "ConfirmBtn", "sdk_real_name_verify");
                          root.AddComponent<RealNamePanel>();
                      });
}

using Builder = Engine::GameObject& (*)(Engine::World&, Engine::Transform*, const char*, const Layout&);

void RegisterPair(Engine::Resources& resources, const char* landscape, const char* portrait, Builder build,
                  const Layout& portraitLayout = Portrait) {
    const auto nameOf = [](const char* path) {
        const std::string text(path);
        // Takes what follows the last slash. Without a slash, rfind gives npos, adding 1 wraps to
        // 0, and the whole path becomes the name.
        return text.substr(text.rfind('/') + 1);
    };
    // The name is captured as a string of its own because the builder may run long after this
    // function has returned.
    OrventFramework::DialogTemplates::RegisterIfMissing(
        resources, landscape,
        [ build, name = nameOf(landscape) ](Engine::World & world, Engine::Transform * parent) -> auto& {
            return build(world, parent, name.c_str(), Landscape);
        });
    // The portrait layout is captured by reference, so callers must pass one that outlives the
    // registration, such as the constants above, and not a temporary.
    OrventFramework::DialogTemplates::RegisterIfMissing(
        resources, portrait, [ build, name = nameOf(portrait), &
                               portraitLayout ](Engine::World & world, Engine::Transform * parent) -> auto& {
            return build(world, parent, name.c_str(), portraitLayout);
        });
}

}  // namespace

void ComplianceTemplates::Register(Engine::Resources& resources) {
    // The two questions take the shorter portrait layout; the others use the default.
    RegisterPair(resources, SDKDialogPaths::PrivacyLS, SDKDialogPaths::PrivacyP, BuildConsent,
                 PortraitQuestion);
    RegisterPair(resources, SDKDialogPaths::PrivacyConfirmLS, SDKDialogPaths::PrivacyConfirmP, BuildConfirm,
                 PortraitQuestion);
    RegisterPair(resources, SDKDialogPaths::PrivacyDetailLS, SDKDialogPaths::PrivacyDetailP, BuildPolicy);
    RegisterPair(resources, SDKDialogPaths::TermsDetailLS, SDKDialogPaths::TermsDetailP, BuildTerms);
    RegisterPair(resources, SDKDialogPaths::AgeLS, SDKDialogPaths::AgeP, BuildAge);
    // This form needs the full portrait height: in PortraitQuestion its second field would be
    // centred at -480, on top of the button at -420.
    RegisterPair(resources, SDKDialogPaths::RealNameLS, SDKDialogPaths::RealNameP, BuildRealName);
    // Provides the pictures that the widget made by AddAgeBadge looks up.
    AgeBadges::Register(resources);
}

AgeWidget& ComplianceTemplates::AddAgeBadge(Engine::GameObject& parent, Engine::Vector2 position,
                                            float size) {
    Engine::GameObject& holder =
        Engine::UIKit::Element(parent.GetTransform(), "AgeWidget", {size, size}, position);
    // Inactive while it is put together, so the widget does not start before its image and button
    // are set.
    holder.SetActive(false);
    // The image has an object of its own because AgeWidget deactivates the image's object when
    // there is no age; on the holder, that would switch off the widget as well. The button shares
    // this child and so disappears with the picture.
    Engine::GameObject& badge = Engine::UIKit::Stretched(holder.GetTransform(), "AgeImage");
    auto& image = badge.AddComponent<Engine::Image>();
    auto& button = badge.AddComponent<Engine::Button>();
    auto& widget = holder.AddComponent<AgeWidget>();
    widget.SetAgeImage(&image);
    widget.SetAgeBtn(&button);
    // From here the widget can start and run SetData, which decides whether the badge shows.
    holder.SetActive(true);
    return widget;
}

}  // namespace OrventSDK
