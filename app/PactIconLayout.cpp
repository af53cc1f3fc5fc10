/*
 * Assembles a pact icon from nested images and stores the parts that change in the PactIcon
 * component's fields. The glows, the single badge and the duo's pair all start hidden, so the
 * component decides which of them to show. A click travels from the frame's Button through a
 * checked handle to PactIcon::Selected.
 */
#include "app/PactIconLayout.h"

#include "app/UiBlocks.h"
#include "engine/ui/Button.h"
#include "game/pacts/PactIcon.h"

namespace PactIconLayout {

PactIcon* Build(engine::Scene& scene, engine::GameObject* parent, glm::vec2 at, float size, float nameWidth,
                float nameSize, glm::vec4 frameColor) {
    const glm::vec2 centre = UiBlocks::Centre;
    engine::Image* frame = UiBlocks::Panel(scene, "PactIcon", parent, centre, at, {size, size}, frameColor, true);
    frame->raycastTarget = true;
    engine::GameObject* root = frame->gameObject();
    auto* icon = root->AddComponent<PactIcon>();
    // Six units of the frame stay visible around the plate.
    UiBlocks::Panel(scene, "Plate", root, centre, {0, 0}, {size - 12.0f, size - 12.0f}, {0.09f, 0.06f, 0.1f, 1.0f},
                    true);

    // The glow of the rarity: a ring of colour between the plate and the badge.
    const glm::vec4 glows[3] = {CommonGlow, RareGlow, LegendaryGlow};
    // Same order as the glow colours above; the loop pairs them by index.
    engine::Handle<engine::GameObject>* fx[3] = {&icon->commonFX, &icon->rareFX, &icon->legendaryFX};
    for (int i = 0; i < 3; ++i) {
        engine::Image* glow = UiBlocks::Panel(scene, "RarityFX", root, centre, {0, 0}, {size - 18.0f, size - 18.0f},
                                              glows[i], true);
        *fx[i] = glow->gameObject();
        glow->gameObject()->SetActive(false);
    }

    // For a size of 100 the single badge is 72 wide inside an 82 wide glow, leaving a 5 unit ring.
    // The duo badges are 46 wide.
    const float badge = size * 0.72f, duoBadge = size * 0.46f;
    engine::RectTransform* single = UiBlocks::Widget(scene, "Image", root, centre, {0, 0}, {badge, badge});
    icon->imageObj = single->gameObject();
    icon->img = UiBlocks::Panel(scene, "Tag", single->gameObject(), centre, {0, 0}, {badge, badge}, glm::vec4(1.0f));
    engine::RectTransform* duo = UiBlocks::Widget(scene, "DuoImage", root, centre, {0, 0}, {size, size});
    icon->duoImageObj = duo->gameObject();
    const float offset = size * 0.2f;
    // At size 100 the pair is centred at (-20, 11) and (20, -11), so the two overlap by 6 units
    // across.
    icon->duoImg1 = UiBlocks::Panel(scene, "Tag1", duo->gameObject(), centre, {-offset, offset * 0.55f},
                                    {duoBadge, duoBadge}, glm::vec4(1.0f));
    icon->duoImg2 = UiBlocks::Panel(scene, "Tag2", duo->gameObject(), centre, {offset, -offset * 0.55f},
                                    {duoBadge, duoBadge}, glm::vec4(1.0f));
    single->gameObject()->SetActive(false);
    duo->gameObject()->SetActive(false);

    icon->pactNameText = UiBlocks::Text(scene, "Name", root, centre, {0, -size * 0.5f - nameSize * 1.1f},
                                        {nameWidth, nameSize * 2.4f}, nameSize,
                                        engine::TextAlignment::UPPER_CENTER, UiBlocks::Ink);
    // Keeps the name from catching the pointer, which is the frame's part.
    icon->pactNameText->raycastTarget = false;

    auto* button = root->AddComponent<engine::Button>();
    const engine::Handle<PactIcon> self(icon);
    button->onClick.Subscribe(engine::ListenerKey(button), [self] {
        if (self) self->Selected();
    });
    return icon;
}

}  // namespace PactIconLayout
