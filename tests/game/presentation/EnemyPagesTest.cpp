/*
 * Checks the pages of enemy icons and the layer titles against a real run that has been started
 * and then held in its first round. SetUp registers an icon template and starts a campaign of five
 * enemies; the tests build their widgets inactive, switch them on and read the result at once. The
 * run's position is moved by writing manager->aggregatedIndex directly. Refused page turns are
 * recognised by the sound request they leave with the FXManager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/presentation/EnemyProgressIcon.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LayerProgressText.h"
#include "game/presentation/PageIcon.h"
#include "game/presentation/Progress.h"
#include "tests/game/core/RunFixture.h"

namespace {

// The key that joins the template registered in SetUp to the Progress object made in MakePages;
// both sides must use the same one.
constexpr const char* kIconTemplate = "Test/UI/EnemyProgressIcon";

// A run of five enemies over three layers, stopped in its first round so the run's lists stand.
class EnemyPagesTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        fx = scene().CreateObject("FX")->AddComponent<FXManager>();
        // The lambda captures nothing and asks for the current scene when it is called, so it
        // holds no pointer into a particular test's scene.
        engine::Templates::Register(kIconTemplate, [](engine::Transform* parent) {
            // Made whole before it wakes, as a template is.
            auto* object = engine::Scene::Current()->CreateObject("Icon", parent);
            object->SetActive(false);
            auto* icon = object->AddComponent<EnemyProgressIcon>();
            icon->icon = object->AddComponent<engine::Image>();
            auto* opus = engine::Scene::Current()->CreateObject("Opus", &object->transform());
            icon->opusImg = opus->AddComponent<engine::Image>();
            object->SetActive(true);
            return object;
        });
        // Counted through the layers, SLOTH holds enemies 0 and 1, GLUTTONY 2 and 3, and GREED 4.
        // The tests' indices and icon counts rest on this layout.
        Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10}),
                                               Encounter("Test/Enemies/Boss", {10, 10, 10})}),
                  MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {10}),
                                                  Encounter("Test/Enemies/Plain", {10})}),
                  MakeLevel(GameLevel::GREED, {Encounter("Test/Enemies/Plain", {10})})});
        scores = {10};
        manager->StartGame(false, false);
        ASSERT_TRUE(driver_->RunUntil([this] { return !phases.empty(); }, 20000));
    }
    void TearDown() override {
        // The template registry is static, so the entry has to be taken out or it would remain for
        // later tests.
        engine::Templates::Unregister(kIconTemplate);
        RunFixture::TearDown();
    }
    // The object stays inactive until the prefab key, the icon parent and one dot per page are in
    // place, because Progress makes its icons when it is switched on.
    Progress* MakePages() {
        auto* object = scene().CreateObject("Progress");
        object->SetActive(false);
        auto* pages = object->AddComponent<Progress>();
        pages->progressIconPrefab = kIconTemplate;
        pages->progressIconParent = scene().CreateObject("Icons", &object->transform());
        for (int i = 0; i < pages->pageCount; ++i) {
            auto* dot = scene().CreateObject("Dot", &object->transform())->AddComponent<PageIcon>();
            dot->innerCircle = dot->gameObject()->AddComponent<engine::Image>();
            pages->pageIcons.emplace_back(dot);
        }
        object->SetActive(true);
        return pages;
    }
    std::vector<int> ShownIcons(const Progress& pages) const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < pages.progressIcons.size(); ++i)
            if (pages.progressIcons[i]->gameObject()->ActiveSelf()) shown.push_back(int(i));
        return shown;
    }
    // Clears the queue after looking, so each call answers only for what happened since the one
    // before. It works because no frame is run in between: the manager empties the queue itself at
    // its flush.
    bool Refused() {
        const bool heard = std::any_of(fx->Requests.begin(), fx->Requests.end(),
                                       [](const SFXRequest& r) { return r.Name == "UIIncorrect"; });
        fx->Requests.clear();
        return heard;
    }

    FXManager* fx = nullptr;
};

}  // namespace

TEST_F(EnemyPagesTest, PagesTurnForwardOnlyToWhatTheRunHasReachedAndBackDownToTheFirst) {
    Progress* pages = MakePages();
    ASSERT_EQ(pages->progressIcons.size(), 5u);  // one an enemy of the run
    EXPECT_EQ(pages->pageNumber, 0);
    EXPECT_EQ(ShownIcons(*pages), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(pages->pageIcons[0]->Activated());
    EXPECT_FALSE(pages->pageIcons[1]->Activated());
    EXPECT_TRUE(pages->progressIcons[0]->opusImg->Enabled());
    EXPECT_FALSE(pages->progressIcons[1]->opusImg->Enabled());
    EXPECT_TRUE(pages->progressIcons[0]->e);

    // The run still stands at its first enemy, so page 1, which begins with enemy 3, is out of
    // reach.
    pages->IncreasePageNumber();
    EXPECT_TRUE(Refused());
    EXPECT_EQ(pages->pageNumber, 0);

    manager->aggregatedIndex = 3;  // the run has reached the fourth enemy
    pages->IncreasePageNumber();
    EXPECT_FALSE(Refused());
    EXPECT_EQ(pages->pageNumber, 1);
    EXPECT_EQ(ShownIcons(*pages), (std::vector<int>{3, 4}));
    // Five icons at three a page fill two pages, so there is no page 2 to turn to.
    pages->IncreasePageNumber();
    EXPECT_TRUE(Refused());
    EXPECT_EQ(pages->pageNumber, 1);

    // The first call goes from page 1 to 0; the second has nowhere to go, leaves the page at 0 and
    // makes no refusal sound.
    pages->DecreasePageNumber();
    pages->DecreasePageNumber();
    EXPECT_EQ(pages->pageNumber, 0);
    EXPECT_FALSE(Refused());

    // Shown again, the pages open at the run's own page.
    pages->gameObject()->SetActive(false);
    // The page was left at 0, so the 1 comes from the run's index 3 and not from a remembered
    // page.
    pages->gameObject()->SetActive(true);
    EXPECT_EQ(pages->pageNumber, 1);
}

TEST_F(EnemyPagesTest, ALayerIsNamedOnceReachedAndALayerOutsideTheRunCountsAsReached) {
    struct Case {
        GameLevel level;
        const char* want;
    };
    // The run is at enemy 0, so SLOTH is reached while GLUTTONY and GREED stay hidden. PRIDE is
    // not in the campaign and is named all the same.
    for (const Case c : {Case{GameLevel::SLOTH, "LAYER OF\nSLOTH"}, Case{GameLevel::GLUTTONY, "LAYER OF\n????"},
                         Case{GameLevel::GREED, "LAYER OF\n????"}, Case{GameLevel::PRIDE, "LAYER OF\nPRIDE"}}) {
        auto* object = scene().CreateObject("Layer");
        object->SetActive(false);
        auto* text = object->AddComponent<LayerProgressText>();
        text->t = object->AddComponent<engine::Label>();
        text->level = c.level;
        // The label and level must be set before this, as the text is written on activation and
        // read with no frame run.
        object->SetActive(true);
        EXPECT_EQ(text->t->Text(), c.want) << GameLevelName(c.level);
    }
}
