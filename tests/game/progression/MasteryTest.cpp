/*
 * Checks the mastery screen: zooming and dragging the tree, the look and hover text of its nodes,
 * and the badge for new abilities. Input is passed to the panel as plain values, and nodes are
 * refreshed by hand, so results can be read at once without running frames. Node states come from
 * the challenge manager and the stats that the base fixture supplies.
 */
#include <gtest/gtest.h>

#include "engine/services/Settings.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/TagIcons.h"
#include "game/progression/Mastery.h"
#include "game/progression/MasteryIcon.h"
#include "game/progression/MasteryNode.h"
#include "tests/game/modifiers/ChallengeFixture.h"

namespace {

class MasteryTest : public ChallengeFixture {
protected:
    // The base fixture goes first. The content is then hung under a page of its own, and its
    // position and scale are what the zoom and drag tests read.
    void SetUp() override {
        ChallengeFixture::SetUp();
        auto& s = scene();
        panel = s.CreateObject("Mastery")->AddComponent<Mastery>();
        panel->scrollSpeed = 0.5f;
        auto* parent = s.CreateObject("Page", &panel->transform())->AddComponent<engine::RectTransform>();
        panel->contentCenter = s.CreateObject("Content", &parent->transform())->AddComponent<engine::RectTransform>();
    }
    // Returns a reference, so a test can also put the content back to the origin.
    glm::vec2& At() { return panel->contentCenter->anchoredPosition; }
    float Scale() { return panel->contentCenter->transform().LocalScale().x; }
    Mastery* panel = nullptr;
};

TEST_F(MasteryTest, TheWheelZoomsAboutThePointerAndTheDragIsBoundedByTheScalesSquare) {
    // At the anchor the position stays; elsewhere it moves in proportion to s1 / s0.
    panel->TreeInput({0, 0}, 1.0f, false, false);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    EXPECT_EQ(At(), glm::vec2(0.0f));
    panel->TreeInput({100, 0}, -1.0f, false, false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // Zooming out about x = 100 from 1.25 to 1 scales the distance to the pointer by 0.8: 100 - 80
    // = 20.
    EXPECT_NEAR(At().x, 100.0f + (0.0f - 100.0f) * (1.0f / 1.25f), 1e-3f);

    // A wheel step while dragging does not zoom.
    At() = glm::vec2(0.0f);
    panel->TreeInput({0, 0}, 0.0f, true, false);
    // The pointer moves far beyond the limits while held, so the content stops at the bounds for
    // scale 1, and the four wheel steps are ignored.
    panel->TreeInput({5000, -5000}, 4.0f, false, false);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(At(), glm::vec2(950.0f, -1200.0f));
    panel->TreeInput({0, 0}, 0.0f, false, true);
    EXPECT_FALSE(panel->dragging);

    // The limits grow with the square of the scale: at 1.5 the factor is 2.25, so x stops at
    // 2137.5 and y at -2700.
    for (float s : {1.5f, 0.35f}) {
        const glm::vec2 far = Mastery::Bounded({1e6f, -1e6f}, s);
        EXPECT_FLOAT_EQ(far.x, 950.0f * s * s);
        EXPECT_FLOAT_EQ(far.y, -1200.0f * s * s);
    }
    // Ten steps down are more than enough to reach the minimum, so this also shows that the scale
    // stays there.
    for (int i = 0; i < 10; ++i) panel->TreeInput({0, 0}, -1.0f, false, false);
    EXPECT_FLOAT_EQ(Scale(), Mastery::MinScale);
}

TEST_F(MasteryTest, NodesShowCompleteActiveAndLockedWithTheirPactAndHoverText) {
    PactManager* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    PactAsset pact;
    pact.PactIdentifier = "NoSuchPact";
    pact.Unlockable = true;
    pact.Tags = {AbilityTag::BURST};
    const ChallengeAsset& active = Asset("WoeToAllChallenge");
    const ChallengeAsset& done = Asset("BurningPlagueChallenge");
    const ChallengeAsset& locked = Asset("StargazerChallenge");
    // Ties the pact to the active challenge. The other two challenges unlock nothing here, which
    // is why their nodes fall back to the locked picture.
    pact.RequiredChallenge = active.ChallengeIdentifier;
    pacts->availablePacts = {&pact};
    manager->CreateChallenge(active);
    // A stat of 1 is what makes this challenge count as complete. The locked challenge gets
    // neither a stat nor an entry in the manager.
    stats->SetSteamStat(done.APIString, 1.0f);

    auto node = [&](const ChallengeAsset& a) {
        auto* n = scene().CreateObject("Node")->AddComponent<MasteryNode>();
        n->assetReference = &a;
        n->border = n->gameObject()->AddComponent<engine::Image>();
        n->img = scene().CreateObject("Img", &n->transform())->AddComponent<engine::Image>();
        n->check = scene().CreateObject("Check", &n->transform())->AddComponent<engine::Image>();
        // Called after the asset and the images are set, because the refresh writes its result
        // into them.
        n->Refresh();
        return n;
    };
    std::string title, text;
    MasteryNode* a = node(active);
    EXPECT_TRUE(a->available);
    EXPECT_EQ(a->border->color, points->RubedoColor());
    EXPECT_EQ(a->img->texture, TagIcons::Sprite(AbilityTag::BURST));
    EXPECT_FALSE(a->check->gameObject()->ActiveSelf());
    a->HoverText(title, text);
    EXPECT_EQ(title, "WoeToAllChallenge name");
    EXPECT_EQ(text, "<b>CHALLENGE:</b> WoeToAllChallenge description");

    MasteryNode* d = node(done);
    EXPECT_TRUE(d->complete);
    EXPECT_EQ(d->border->color, points->SoulColor());
    EXPECT_TRUE(d->check->gameObject()->ActiveSelf());
    EXPECT_EQ(d->img->texture, TagIcons::Sprite(TagIcons::LockedPath));  // it unlocks no pact
    d->HoverText(title, text);
    // The title still held the active node's name, so an empty string shows that the call cleared
    // it.
    EXPECT_EQ(title, "");

    MasteryNode* l = node(locked);
    EXPECT_FALSE(l->available || l->complete);
    EXPECT_EQ(l->border->color, MasteryNode::LockedColor);
    EXPECT_EQ(l->img->texture, TagIcons::Sprite(TagIcons::LockedPath));
    l->HoverText(title, text);
    EXPECT_EQ(title, "");
}

TEST_F(MasteryTest, TheBadgeShowsTheNewsAndClearChangesItOnlyWhenShownAgain) {
    engine::Settings::SetInt(ChallengeManager::NewAbilityKey, 1);
    engine::GameObject* go = scene().CreateObject("Badge");
    // Kept inactive until its image is set, because the badge reads the key and switches the image
    // when it is enabled.
    go->SetActive(false);
    auto* icon = go->AddComponent<MasteryIcon>();
    icon->img = go->AddComponent<engine::Image>();
    go->SetActive(true);
    EXPECT_TRUE(icon->img->Enabled());
    icon->Clear();
    EXPECT_FALSE(engine::Settings::HasKey(ChallengeManager::NewAbilityKey));
    // Clearing removes the stored key but leaves the image as it is; the change shows after the
    // object is disabled and enabled again.
    EXPECT_TRUE(icon->img->Enabled());
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(icon->img->Enabled());
}

}  // namespace
