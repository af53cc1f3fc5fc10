// A source pact tagged RITUAL brings the round's ritual aura; a ritual pact that is no source does not.
#include "game/pacts/PactManager.h"
#include "tests/game/core/MatchFixture.h"

class PactRitual : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        manager = scene().CreateObject("PactManager")->AddComponent<PactManager>();
        driver_->RunFrames(1);
    }
    PactManager* manager = nullptr;
};

TEST_F(PactRitual, OnlyARitualSourceBringsTheRitualAura) {
    PactAsset ritual;
    ritual.PactIdentifier = "AlmsPact";
    ritual.Tags = {AbilityTag::RITUAL};
    ritual.IsSource = false;
    manager->AddPact(ritual);
    ASSERT_TRUE(PlayRound(1, 1));
    EXPECT_TRUE(generator->ritualCalls.empty()) << "not a source";

    PactAsset source = ritual;
    source.IsSource = true;
    manager->AddPact(source);
    ASSERT_TRUE(PlayRound(1, 1));
    ASSERT_EQ(generator->ritualCalls.size(), 1u);
    EXPECT_EQ(generator->ritualCalls[0].radius, Game::RitualAuraRadius);
}
