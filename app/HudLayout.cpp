/*
 * Lays out the round's HUD on a canvas and connects its widgets to the components that update
 * them. Build makes a PointsScreen with its content: counters, statistics, enemy pages, shot dots,
 * pact slots and the enemy portrait. It returns the counter labels, which AttachTo then passes to
 * GameUI. Counters and statistics share the same space in the left column, so just one of the two
 * panels should be active at a time. Placeholder enemy pictures are computed once and shared by
 * the enemy pages and the portrait.
 */
#include "app/HudLayout.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PactIconLayout.h"
#include "app/UiBlocks.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/core/PointManager.h"
#include "game/pacts/PactIcon.h"
#include "game/presentation/EnemyInfo.h"
#include "game/presentation/EnemyProgressIcon.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/LevelName.h"
#include "game/presentation/PageIcon.h"
#include "game/presentation/PieceCircle.h"
#include "game/presentation/PointIcon.h"
#include "game/presentation/PointText.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/Progress.h"

namespace {

using engine::TextAlignment;
using UiBlocks::Ink;

const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};
const glm::vec4 kDim{0.72f, 0.68f, 0.62f, 1.0f};
const glm::vec4 kPlate{0.09f, 0.06f, 0.1f, 0.78f};
// The column's plate is 400 wide, so it runs from -940 to -540; rows, captions and page buttons
// are placed relative to this centre.
constexpr float kColumnX = -740.0f;  // the left column's centre, canvas units
constexpr int kPactSlots = 5;
constexpr int kShotDots = 4;
constexpr const char* kProgressIconTemplate = "Prefabs/UI/EnemyProgressIcon";

// The kind portraits, drawn here until the game has painted ones: a disc for plain enemies, a diamond for challenge
// and wall enemies, a horned disc for the bosses, a hollow ring for an enemy not yet known.
std::shared_ptr<engine::Texture> Portrait(glm::vec4 colour, const std::function<bool(float, float)>& inside) {
    constexpr int n = 64;
    std::vector<std::uint8_t> rgba(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (float(x) + 0.5f) / n * 2.0f - 1.0f, v = (float(y) + 0.5f) / n * 2.0f - 1.0f;
            if (!inside(u, v)) continue;
            std::uint8_t* p = &rgba[std::size_t(y * n + x) * 4];
            // Colour parts must lie between 0 and 1, since a larger one would not fit the byte.
            // 0.85 becomes 216.75 and rounds to 217.
            for (int c = 0; c < 4; ++c) p[c] = std::uint8_t(std::lround(colour[c] * 255.0f));
        }
    return std::make_shared<engine::Texture>(n, n, std::move(rgba));
}

// The kinds are handed on as one set to the icons and the screen; the picture for an unknown enemy
// goes separately to the icons as their question mark.
struct Portraits {
    EnemyPortraits kinds;
    std::shared_ptr<engine::Texture> unknown;
};

const Portraits& KindPortraits() {
    // Made on the first call and kept for the rest of the program, so references to it stay valid;
    // the template in BuildProgress relies on that.
    static const Portraits portraits = [] {
        Portraits p;
        p.kinds.baseEnemy = Portrait({0.85f, 0.25f, 0.22f, 1}, [](float u, float v) { return u * u + v * v < 0.7f; });
        p.kinds.challengeEnemy =
            Portrait({0.62f, 0.35f, 0.9f, 1}, [](float u, float v) { return std::fabs(u) + std::fabs(v) < 0.9f; });
        p.kinds.bossEnemy = Portrait({1.0f, 0.75f, 0.2f, 1}, [](float u, float v) {
            const bool head = u * u + (v + 0.15f) * (v + 0.15f) < 0.5f;
            // Each horn is a slanted band 0.24 wide, mirrored by the absolute value of u. Its
            // middle is at 0.55 where v is 0.2 and leans out to 0.55 + 0.75 * 0.3 = 0.775 at v =
            // 0.95.
            const bool horn = v > 0.2f && v < 0.95f && std::fabs(std::fabs(u) - 0.55f - (v - 0.2f) * 0.3f) < 0.12f;
            return head || horn;
        });
        p.unknown = Portrait({0.55f, 0.52f, 0.5f, 1}, [](float u, float v) {
            // This is the squared radius, so the ring runs from about 0.63 to 0.84, the outer edge
            // being that of the plain enemy's disc.
            const float r = u * u + v * v;
            return r < 0.7f && r > 0.4f;
        });
        return p;
    }();
    return portraits;
}

// Makes a label with a PointText on the same object. The label ignores the pointer, so it can't
// block whatever lies beneath it.
PointText* Counter(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at, glm::vec2 size,
                   float fontSize, TextAlignment alignment, glm::vec4 colour, const std::string& first) {
    engine::Label* label = UiBlocks::Text(scene, name, parent, kCentre, at, size, fontSize, alignment, colour, first);
    label->raycastTarget = false;
    auto* counter = label->gameObject()->AddComponent<PointText>();
    counter->text = label;
    // The stored value starts equal to the text shown, so the two agree before the first update.
    counter->textValue = first;
    counter->jumpMultiplier = 35.0f;
    counter->jumpSpeed = 9.0f;
    counter->jumpDelay = 0.5f;
    counter->scaleSpeed = 4.0f;
    // Ends at exactly 1, so a scale that follows the curve finishes at the label's normal size.
    counter->curve = engine::AnimationCurve({{0.0f, 1.18f}, {1.0f, 1.0f}});
    return counter;
}

engine::Label* Caption(engine::Scene& scene, const char* name, engine::GameObject* parent, glm::vec2 at,
                       const std::string& text, float fontSize = 28.0f, glm::vec4 colour = kDim) {
    engine::Label* label = UiBlocks::Text(scene, name, parent, kCentre, at, {380, 44}, fontSize,
                                          TextAlignment::MIDDLE_CENTER, colour, text);
    label->raycastTarget = false;
    return label;
}

// A counter row: a coloured disc that names the counter on hover, and its value beside it.
PointText* CounterRow(engine::Scene& scene, const char* name, engine::GameObject* parent, float y, glm::vec4 colour,
                      const std::string& first, float fontSize = 52.0f) {
    // The disc spans -903 to -857 and the value box begins at -700 - 150 = -850, which leaves 7
    // units between them.
    engine::Image* disc = UiBlocks::Panel(scene, "Icon", parent, kCentre, {kColumnX - 140.0f, y}, {46, 46}, colour,
                                          true);
    disc->raycastTarget = true;
    // The row's name doubles as the point type, so renaming a row also changes what its disc
    // stands for.
    disc->gameObject()->AddComponent<PointIcon>()->pointType = name;
    return Counter(scene, name, parent, {kColumnX + 40.0f, y}, {300, 70}, fontSize, TextAlignment::MIDDLE_LEFT, Ink,
                   first);
}

engine::Label* StatLine(engine::Scene& scene, const char* name, engine::GameObject* parent, float y,
                        const std::string& text) {
    engine::Label* label = UiBlocks::Text(scene, name, parent, kCentre, {kColumnX, y}, {380, 56}, 34.0f,
                                          TextAlignment::MIDDLE_LEFT, Ink, text);
    label->raycastTarget = false;
    return label;
}

// Stretched over its parent, so children anchored to the centre keep the canvas's coordinates
// however deeply groups are nested.
engine::GameObject* Group(engine::Scene& scene, const char* name, engine::GameObject* parent) {
    engine::GameObject* group = scene.CreateObject(name, &parent->transform());
    group->AddComponent<engine::RectTransform>()->Stretch();
    return group;
}

// The enemy pages: three of the run's enemies a page, page dots, a layer title and the page buttons.
void BuildProgress(engine::Scene& scene, engine::GameObject* parent) {
    const Portraits& art = KindPortraits();
    // The icons are not made here but by this function, which runs whenever the template is asked
    // for by name. It can outlive BuildProgress, so it fetches the current scene itself and refers
    // only to the shared portraits. Without a scene or a parent it returns null.
    engine::Templates::Register(kProgressIconTemplate, [&art](engine::Transform* at) -> engine::GameObject* {
        engine::Scene* current = engine::Scene::Current();
        if (!current || !at) return nullptr;
        // The number of icons already there gives the new one's slot, so it must be read before
        // the panel is created. With three a page, icons 0, 1 and 2 stand at -840, -740 and -640,
        // and icon 3 is back at -840. Another kind of child below this parent would shift the
        // slots.
        const int i = int(at->ChildCount()) % Progress::EnemiesPerPage;
        engine::GameObject* parentObject = &at->gameObject();
        engine::Image* face = UiBlocks::Panel(*current, "EnemyProgressIcon", parentObject, kCentre,
                                              {kColumnX - 100.0f + 100.0f * float(i), 70.0f}, {64, 64},
                                              glm::vec4(1.0f), false);
        // Made whole before it wakes, as a template is.
        face->gameObject()->SetActive(false);
        face->raycastTarget = true;
        face->texture = art.unknown;
        auto* icon = face->gameObject()->AddComponent<EnemyProgressIcon>();
        icon->icon = face;
        icon->portraits = art.kinds;
        icon->qMark = art.unknown;
        engine::Image* opus = UiBlocks::Panel(*current, "Opus", face->gameObject(), kCentre, {0, -40}, {16, 16},
                                              Ink, true);
        // Only the image is switched off; its object stays active.
        opus->SetEnabled(false);
        icon->opusImg = opus;
        face->gameObject()->SetActive(true);
        return face->gameObject();
    });

    engine::GameObject* pages = Group(scene, "Progress", parent);
    // Left empty here, because the template counts this group's children to place the icons.
    engine::GameObject* icons = Group(scene, "Icons", pages);
    auto* progress = pages->AddComponent<Progress>();
    progress->progressIconPrefab = kProgressIconTemplate;
    progress->progressIconParent = icons;
    progress->progressTitleText = Caption(scene, "Layer", pages, {kColumnX, 130.0f}, "", 30.0f, kGold);
    for (int i = 0; i < progress->pageCount; ++i) {
        // Centres the row whatever the page count: three pages would put dots at -764, -740 and
        // -716.
        const float x = kColumnX + 24.0f * (float(i) - 0.5f * float(progress->pageCount - 1));
        UiBlocks::Panel(scene, "PageDot", pages, kCentre, {x, 0.0f}, {14, 14}, kDim, true);
        // Same place and size as the dim dot but made after it, so it hides the dim one while lit.
        engine::Image* lit = UiBlocks::Panel(scene, "Lit", pages, kCentre, {x, 0.0f}, {14, 14}, kGold, true);
        auto* dot = lit->gameObject()->AddComponent<PageIcon>();
        dot->innerCircle = lit;
        progress->pageIcons.emplace_back(dot);
    }
    // A handle rather than a bare pointer, so a click after Progress has been destroyed does
    // nothing.
    const engine::Handle<Progress> p(progress);
    const char* arrows[2] = {"<", ">"};
    // Side 0 is the left arrow and goes back a page, side 1 the right arrow and goes forward.
    for (int side = 0; side < 2; ++side) {
        engine::Label* arrow = UiBlocks::Text(scene, "Page", pages, kCentre, {kColumnX + (side ? 170.0f : -170.0f), 70.0f},
                                              {48, 72}, 48.0f, TextAlignment::MIDDLE_CENTER, kGold, arrows[side]);
        auto* button = arrow->gameObject()->AddComponent<engine::Button>();
        button->onClick.Subscribe(engine::ListenerKey(button), [p, side] {
            if (!p) return;
            if (side) p->IncreasePageNumber();
            else p->DecreasePageNumber();
        });
    }
}

}  // namespace

HudLayout HudLayout::Build(engine::Scene& scene, engine::GameObject* canvas) {
    HudLayout hud;
    engine::GameObject* screenObject = scene.CreateObject("PointsScreen", &canvas->transform());
    screenObject->AddComponent<engine::RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<PointsScreen>();
    engine::GameObject* content = Group(scene, "Content", screenObject);
    screen->content = content;
    hud.root = screenObject;
    const Portraits& art = KindPortraits();

    // Stand-by colours in the order Souls, Albedo, Rubedo, for a scene built without a
    // PointManager; otherwise all three are replaced by its own.
    glm::vec4 colours[3] = {glm::vec4(0.95f, 0.85f, 0.5f, 1), glm::vec4(0.85f, 0.9f, 1.0f, 1),
                            glm::vec4(1.0f, 0.4f, 0.35f, 1)};
    if (PointManager* points = PointManager::Instance.Get())
        colours[0] = points->SoulColor(), colours[1] = points->AlbedoColor(), colours[2] = points->RubedoColor();

    // The left column: a plate behind it keeps the numbers readable over the table.
    UiBlocks::Panel(scene, "Plate", content, kCentre, {kColumnX, 170.0f}, {400, 710}, kPlate, true);
    // The name at 490 and the shot dots at -150 are the column's ends; both fit the plate, which
    // reaches from 525 down to -185.
    engine::Label* layer = Caption(scene, "LevelName", content, {kColumnX, 490.0f}, "", 36.0f, kGold);
    layer->gameObject()->AddComponent<LevelName>()->nameText = layer;
    Caption(scene, "GoalCaption", content, {kColumnX, 435.0f}, "GOAL");
    hud.goal = Counter(scene, "Goal", content, {kColumnX, 385.0f}, {380, 70}, 60.0f, TextAlignment::MIDDLE_CENTER,
                       kGold, "0");

    engine::GameObject* pointsPanel = Group(scene, "Points", content);
    // Albedo and Rubedo start at 1 and Souls at 0, which agrees with the product shown below: 0 *
    // 1 * 1 = 0.
    hud.souls = CounterRow(scene, "Souls", pointsPanel, 300.0f, colours[0], "0");
    hud.albedo = CounterRow(scene, "Albedo", pointsPanel, 230.0f, colours[1], "1");
    hud.rubedo = CounterRow(scene, "Rubedo", pointsPanel, 160.0f, colours[2], "1");
    Caption(scene, "ScoreCaption", pointsPanel, {kColumnX, 95.0f}, "SCORE");
    hud.product = Counter(scene, "Score", pointsPanel, {kColumnX, 45.0f}, {380, 70}, 56.0f,
                          TextAlignment::MIDDLE_CENTER, Ink, "0");
    screen->pointsObj = pointsPanel;

    engine::GameObject* statsPanel = Group(scene, "Statistics", content);
    screen->eliminationsText = StatLine(scene, "Eliminations", statsPanel, 300.0f, "Eliminations: 0");
    screen->resistanceText = StatLine(scene, "Resistance", statsPanel, 245.0f, "Resistance: ~");
    screen->turnTimerText = StatLine(scene, "TurnDuration", statsPanel, 190.0f, "Turn Duration: 0.0s");
    BuildProgress(scene, statsPanel);
    // Starts hidden, as it covers the same area as the points panel.
    statsPanel->SetActive(false);
    screen->statsObj = statsPanel;

    // Gold and shots hang below the content rather than the points panel, so they stay visible
    // while the statistics are shown.
    hud.gold = CounterRow(scene, "Gold", content, -55.0f, kGold, "0", 48.0f);
    Caption(scene, "ShotsCaption", content, {kColumnX, -105.0f}, "SHOTS");
    for (int i = 0; i < kShotDots; ++i) {
        // The 1.5 is half of one less than kShotDots and must change with it. Four dots stand at
        // -836, -772, -708 and -644.
        const glm::vec2 at{kColumnX + 64.0f * (float(i) - 1.5f), -150.0f};
        UiBlocks::Panel(scene, "Dot", content, kCentre, at, {44, 44}, glm::vec4(0.25f, 0.22f, 0.24f, 1), true);
        engine::Image* lit = UiBlocks::Panel(scene, "Lit", content, kCentre, at, {36, 36}, Ink, true);
        auto* dot = lit->gameObject()->AddComponent<PieceCircle>();
        dot->innerCircle = lit;
        screen->pieceCircles.emplace_back(dot);
    }

    // The top right: the pact slots in a row, the enemy's portrait below them.
    for (int i = 0; i < kPactSlots; ++i) {
        // The five slots stand 98 units apart, from 500 to 892.
        PactIcon* icon = PactIconLayout::Build(scene, content, {500.0f + 98.0f * float(i), 465.0f}, 86.0f, 96.0f,
                                               17.0f, glm::vec4(0.3f, 0.2f, 0.35f, 1));
        icon->reactToTrigger = true;
        // Slots begin hidden and are listed from left to right.
        icon->gameObject()->SetActive(false);
        screen->pactIcons.emplace_back(icon);
    }
    UiBlocks::Panel(scene, "EnemyPlate", content, kCentre, {776.0f, 290.0f}, {150, 150}, kPlate, true);
    engine::Image* portrait = UiBlocks::Panel(scene, "Enemy", content, kCentre, {776.0f, 290.0f}, {124, 124},
                                              glm::vec4(1.0f), false);
    portrait->raycastTarget = true;
    // Only a first picture; the screen also receives the whole set of portraits.
    portrait->texture = art.kinds.bossEnemy;
    portrait->gameObject()->AddComponent<EnemyInfo>();
    screen->enemyImage = portrait;
    screen->portraits = art.kinds;

    // The content is off when Build returns, while the object with PointsScreen stays active and
    // can switch it on.
    content->SetActive(false);
    return hud;
}

// Passes on pointers and creates nothing, so Build has to come first. Call it before GameUI wakes;
// goal goes to scoreNeeded and gold to coinText.
void HudLayout::AttachTo(GameUI& ui) const {
    ui.scoreNeeded = goal;
    ui.soulText = souls;
    ui.albedoText = albedo;
    ui.rubedoText = rubedo;
    ui.coinText = gold;
    ui.productText = product;
}
