/*
 * Builds the mastery panel in one pass and leaves it switched off until other code activates the
 * root. The tree is laid out in two walks over the challenge assets: the first works out each
 * shown challenge's row and counts the nodes per row, the second places them, since a row can be
 * centred only once its length is known. Each node and button is wired to the Mastery component on
 * the root, to its asset or to the root itself, and the caller gets the root and that component
 * back.
 */
#include "app/MasteryLayout.h"

#include <functional>
#include <map>
#include <string>

#include "app/UiBlocks.h"
#include "engine/ui/Button.h"
#include "game/modifiers/ChallengeAsset.h"
#include "game/progression/Mastery.h"
#include "game/progression/MasteryNode.h"

namespace {

using UiBlocks::Centre;
using engine::TextAlignment;

// The panel image is what gets hit: it takes raycasts while the label over it, which has the same
// size, does not, so a click on the text still reaches the button.
engine::Button* TabButton(engine::Scene& scene, const char* name, engine::GameObject* parent, const std::string& text,
                          glm::vec2 at, std::function<void()> onClick) {
    const glm::vec2 size(300.0f, 80.0f);
    engine::Image* face = UiBlocks::Panel(scene, name, parent, Centre, at, size, UiBlocks::ButtonColor, true);
    face->raycastTarget = true;
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->onClick.Subscribe(engine::ListenerKey(button), std::move(onClick));
    UiBlocks::Text(scene, "Text", face->gameObject(), Centre, {0, 0}, size, 40.0f, TextAlignment::MIDDLE_CENTER,
                   UiBlocks::Ink, text)
        ->raycastTarget = false;
    return button;
}

// A challenge's row in the tree: one more than its deepest prerequisite.
int Depth(const ChallengeAsset& asset, std::map<std::string, int>& known, int guard = 0) {
    // Depths are kept by identifier, so a prerequisite shared by several challenges is walked
    // once. With none an asset is in row 0; with prerequisites in rows 0 and 2 it is in row 3. An
    // identifier that finds no asset adds nothing.
    if (auto it = known.find(asset.ChallengeIdentifier); it != known.end()) return it->second;
    int depth = 0;
    if (guard < 32)  // a prerequisite loop in the content must not hang the menu
        for (const std::string& p : asset.Prerequisites)
            if (const ChallengeAsset* pre = ChallengeAsset::Find(p)) depth = std::max(depth, Depth(*pre, known, guard + 1) + 1);
    known[asset.ChallengeIdentifier] = depth;
    return depth;
}

}  // namespace

MasteryLayout MasteryLayout::Build(engine::Scene& scene, engine::GameObject* parent, engine::GameObject* codexPage) {
    MasteryLayout out;
    engine::Image* back = UiBlocks::Panel(scene, "Mastery", parent, Centre, {0, 0}, {0, 0}, glm::vec4(0.0f));
    out.root = back->gameObject();
    out.root->GetComponent<engine::RectTransform>()->Stretch();
    out.root->SetActive(false);
    Mastery* mastery = out.root->AddComponent<Mastery>();
    out.mastery = mastery;

    engine::Image* page = UiBlocks::Panel(scene, "MasteryContent", out.root, Centre, {0, 0}, {0, 0},
                                          glm::vec4(0.05f, 0.03f, 0.06f, 0.97f));
    page->raycastTarget = true;  // the drag starts anywhere on the page
    page->GetComponent<engine::RectTransform>()->Stretch();
    mastery->masteryContent = page->gameObject();
    UiBlocks::Text(scene, "Title", page->gameObject(), Centre, {0, 400}, {1200, 90}, 64.0f,
                   TextAlignment::MIDDLE_CENTER, UiBlocks::Gold, "<b>MASTERY</b>");
    // The nodes hang from this zero-size point at the page's centre, so moving it moves the whole
    // tree while the title and Back stay put.
    engine::RectTransform* content = UiBlocks::Widget(scene, "ContentCenter", page->gameObject(), Centre, {0, 0}, {0, 0});
    mastery->contentCenter = content;

    std::map<std::string, int> depths;
    std::map<int, int> perRow;
    // Only Steam challenges get a node and count towards a row's length, but others still count as
    // prerequisites and push their dependents down.
    for (const ChallengeAsset& asset : ChallengeAsset::LoadAll())
        if (asset.SteamChallenge) ++perRow[Depth(asset, depths)];
    std::map<int, int> placed;
    for (const ChallengeAsset& asset : ChallengeAsset::LoadAll()) {
        if (!asset.SteamChallenge) continue;
        // The first walk stored a depth for every asset that gets here, so this lookup never falls
        // back to a new entry of 0.
        const int row = depths[asset.ChallengeIdentifier];
        const int column = placed[row]++;
        // Centres the row on x = 0: three nodes stand at -190, 0 and 190, two at -95 and 95. Row 0
        // is at y = 250 and row 1 at y = 60.
        const glm::vec2 at((float(column) - float(perRow[row] - 1) * 0.5f) * NodeSpacing, 250.0f - row * NodeSpacing);
        engine::Image* border = UiBlocks::Panel(scene, asset.ChallengeIdentifier.c_str(), content->gameObject(), Centre,
                                                at, glm::vec2(NodeSize), glm::vec4(1.0f), true);
        border->raycastTarget = true;
        // 24 units smaller than the border, which leaves a 12-unit rim showing on each side.
        engine::Image* img = UiBlocks::Panel(scene, "Icon", border->gameObject(), Centre, {0, 0},
                                             glm::vec2(NodeSize - 24.0f), glm::vec4(1.0f));
        engine::Image* check = UiBlocks::Panel(scene, "Check", border->gameObject(), Centre, {38, 38}, {36, 36},
                                               glm::vec4(0.3f, 0.9f, 0.4f, 1.0f), true);
        UiBlocks::Text(scene, "Mark", check->gameObject(), Centre, {0, 0}, {36, 36}, 28.0f,
                       TextAlignment::MIDDLE_CENTER, UiBlocks::Ink, "<b>v</b>");
        auto* node = border->gameObject()->AddComponent<MasteryNode>();
        // The node keeps the asset's address, not a copy, so the asset must outlive the panel.
        node->assetReference = &asset;
        node->border = border;
        node->img = img;
        node->check = check;
    }

    // The click handlers hold handles and test them first, so a press does nothing once the object
    // is gone.
    const engine::Handle<Mastery> m(mastery);
    // The tabs are children of the root, not of the page, so they stay up when the page is hidden;
    // Back belongs to the page and goes with it.
    mastery->masteryButton =
        TabButton(scene, "MasteryTab", out.root, "MASTERY", {-170, 480}, [m] { if (m) m->MasteryPressed(); })
            ->gameObject();
    mastery->codexButton =
        TabButton(scene, "CodexTab", out.root, "CODEX", {170, 480}, [m] { if (m) m->CodexPressed(); })->gameObject();
    const engine::Handle<engine::GameObject> root(out.root);
    TabButton(scene, "Back", page->gameObject(), "BACK", {0, -440}, [root] {
        if (root) root->SetActive(false);
    });
    mastery->codexContent = codexPage;
    return out;
}
