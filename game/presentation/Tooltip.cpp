/*
 * Shows, moves and hides the two hover panels by fading graphics gathered in Awake. ShowInfo sets
 * the texts, the side and the keyword text; Update then follows the pointer, runs the auto-hide
 * timer and reacts to Left Alt; HideInfo fades both panels out. A non-empty
 * currentExtraDescription is what lets the keyword panel and its hint appear.
 */
#include "game/presentation/Tooltip.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameResources.h"
#include "game/presentation/KeywordExplanations.h"
#include "game/presentation/TooltipPlacement.h"

namespace {

// Called from Awake alone, so graphics added or enabled below the panel later take no part in its
// fades.
std::vector<engine::Handle<engine::Graphic>> ActiveGraphicsBelow(const engine::Handle<engine::RectTransform>& rect) {
    std::vector<engine::Handle<engine::Graphic>> out;
    if (!rect) return out;
    for (engine::Graphic* g : rect->gameObject()->GetComponentsInChildren<engine::Graphic>(false))
        if (g->Enabled()) out.emplace_back(g);
    return out;
}

}  // namespace

void Tooltip::Awake() {
    Instance = this;
    tooltipGraphics = ActiveGraphicsBelow(tooltipBG);
    extraGraphics = ActiveGraphicsBelow(extraBG);
    // Both targets already start at 0, so a timed fade would be skipped here; zero seconds gets
    // past that check and really hides the graphics.
    Fade(Panel::MAIN, 0.0f, 0.0f);
    Fade(Panel::EXTRA, 0.0f, 0.0f);
}

void Tooltip::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Tooltip::Fade(Panel panel, float alpha, float seconds) {
    float& target = panel == Panel::MAIN ? mainTarget : extraTarget;
    if (seconds > 0.0f && target == alpha) return;
    target = alpha;
    for (auto& g : panel == Panel::MAIN ? tooltipGraphics : extraGraphics)
        if (g) g->CrossFadeAlpha(alpha, seconds, false);
}

void Tooltip::ShowInfo(const std::string& title, const std::string& text, engine::GameObject* activator,
                       bool descriptionOnlyMode) {
    descriptionOnly = descriptionOnlyMode;
    timer = 0.0f;
    lastActivator = activator;
    // Placed on the previous show's side; the side for this show is decided below.
    UpdatePosition();
    if (!descriptionOnly) {
        if (nameText) nameText->SetText(title);
        if (descText) descText->SetText(text);
        Fade(Panel::MAIN, 1.0f, FadeSeconds);
        // Hidden at once, so the keywords of the previous description don't linger beside the new
        // one.
        Fade(Panel::EXTRA, 0.0f, 0.0f);
    } else {
        Fade(Panel::EXTRA, 1.0f, FadeSeconds);
    }
    // Update doesn't repeat this, so the panels keep their side while the pointer moves during a
    // show.
    CalculateDirection();
    currentExtraDescription =
        GameResources::Instance ? KeywordExplanations::Build(text, GameResources::Instance->DescriptionDefinitions) : "";
    // Without keywords this mode has nothing to display, so the fade in begun above is turned
    // back.
    if (descriptionOnly && currentExtraDescription.empty()) HideInfo(nullptr, true);
}

void Tooltip::HideInfo(engine::GameObject* activator, bool forceClose) {
    // When the pointer goes from A to B and B shows first, A's late hide is ignored and B's
    // tooltip stays.
    if (!forceClose && activator != lastActivator.Get()) return;
    Fade(Panel::MAIN, 0.0f, FadeSeconds);
    Fade(Panel::EXTRA, 0.0f, FadeSeconds);
    // Also keeps Update from fading the keyword panel back in, and switches the hint off.
    currentExtraDescription.clear();
}

void Tooltip::UpdatePosition() {
    glm::vec2 pointer = engine::Input::MousePosition();
    TooltipPlacement::TooltipLayout layout =
        TooltipPlacement::Tooltip(pointer.y, float(engine::Screen::Height()), directionMultiplier, descriptionOnly);
    if (descriptionOnly) {
        if (extraBG) extraBG->anchoredPosition = layout.Extra;
        return;
    }
    if (tooltipBG) tooltipBG->anchoredPosition = layout.Main;
    if (extraBG) extraBG->anchoredPosition = layout.Extra;
}

void Tooltip::CalculateDirection() {
    directionMultiplier =
        TooltipPlacement::CalculateDirection(engine::Input::MousePosition().x, float(engine::Screen::Width()));
}

void Tooltip::Update() {
    bool active = tooltip && tooltip->ActiveInHierarchy();
    if (active) {
        if (auto* root = tooltip->GetComponent<engine::RectTransform>()) TooltipPlacement::MoveToPointer(*root);
        UpdatePosition();
        timer += engine::Time::DeltaTime();
        // The timer runs on after hiding, so this repeats each frame until the next show; Fade
        // ignores the repeats because the targets are already 0.
        if (timer >= AutoHideSeconds) HideInfo(nullptr, true);
        if (!currentExtraDescription.empty() &&
            (engine::Input::GetKeyDown(engine::KeyCode::LEFT_ALT) || descriptionOnly)) {
            Fade(Panel::EXTRA, 1.0f, FadeSeconds);
            if (extraText) extraText->SetText(currentExtraDescription);
        }
        // In description-only mode the keyword panel is the whole tooltip, so releasing Alt must
        // not hide it.
        if (engine::Input::GetKeyUp(engine::KeyCode::LEFT_ALT) && !currentExtraDescription.empty() &&
            !descriptionOnly)
            Fade(Panel::EXTRA, 0.0f, FadeSeconds);
    }
    // Outside the active block, so the hint also goes off when the root is inactive.
    if (altImage) altImage->SetEnabled(active && !currentExtraDescription.empty());
}
