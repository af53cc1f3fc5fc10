// The Lord of Lust over the urn menu as the run scene lays it out: at every player turn the player picks a pact to
// censor in the urn's selection, and what was censored comes back at the round's end or when the Lord goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UrnLayout.h"
#include "engine/core/Templates.h"
#include "engine/services/DataFolder.h"
#include "engine/ui/Label.h"
#include "game/content/RunContent.h"
#include "game/enemies/LustEnemy.h"
#include "game/pacts/PactIcon.h"
#include "game/progression/UrnScreen.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/pacts/PactUiFixture.h"

class LordOfLustTest : public PactUiFixture {
protected:
    void SetUp() override {
        engine::DataFolder::Set(folder.Path());
        PactUiFixture::SetUp();
        RunContent::RegisterTemplates();
        urn = UrnLayout::Build(scene(), canvas);
        ui->Awake();  // find the menu made after the canvas woke
        engine::GameObject* object = engine::Templates::Instantiate("Prefabs/Enemies/LustEnemy");
        lord = object ? object->GetComponent<LustEnemy>() : nullptr;
        ASSERT_NE(lord, nullptr);
        lord->Init();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        PactUiFixture::TearDown();
        engine::DataFolder::Reset();
    }
    void StartPlayerTurn(int count) {
        TurnArgs args;
        args.TurnOwner = player;
        args.TurnCount = count;
        EventManager::TurnStarted.Raise(args);
        driver_->RunFrames(1);
    }
    // Clicks the fixed icon that shows the pact of that identifier.
    void Pick(const std::string& identifier) {
        for (const auto& icon : urn->pactIcons)
            if (icon->gameObject()->ActiveSelf() && icon->ReferencePact &&
                icon->ReferencePact->AssetReference->PactIdentifier == identifier) {
                icon->Selected();
                driver_->RunFrames(1);
                return;
            }
        ADD_FAILURE() << identifier << " is not shown";
    }
    std::vector<std::string> Registered() const {
        std::vector<std::string> names;
        for (const Pact* pact : pacts->RegisteredPacts) names.push_back(pact->AssetReference->PactIdentifier);
        return names;
    }

    TempFolder folder;
    UrnScreen* urn = nullptr;
    LustEnemy* lord = nullptr;
};

TEST_F(LordOfLustTest, EachPlayerTurnThePlayerCensorsAPactUntilNoneIsLeftAndTheRoundsEndGivesThemBackInOrder) {
    for (const char* id : {"BonfirePact", "BehemothPact", "AbyssWatcherPact", "AlmsPact"}) pacts->AddPact(Asset(id));
    const std::vector<std::string> picks = {"BehemothPact", "AlmsPact", "BonfirePact"};
    for (std::size_t turn = 0; turn < picks.size(); ++turn) {
        StartPlayerTurn(int(turn) + 1);
        ASSERT_TRUE(urn->ScreenEnabled()) << "turn " << turn + 1;
        EXPECT_TRUE(urn->selectingPact);
        EXPECT_EQ(urn->selectionText->Text(), "CHOOSE A PACT TO CENSOR");
        driver_->RunFrames(20);
        EXPECT_TRUE(urn->ScreenEnabled()) << "the choice waits for the player";
        Pick(picks[turn]);
        EXPECT_FALSE(urn->ScreenEnabled()) << "the Lord closes the menu";
        EXPECT_EQ(pacts->RegisteredPacts.size(), 3u - turn);
    }
    EXPECT_EQ(Registered(), std::vector<std::string>{"AbyssWatcherPact"});

    RoundEndedArgs ended;
    ended.Result = RoundResult::LOSS;
    EventManager::RoundEnded.Raise(ended);
    EXPECT_EQ(Registered(),
              (std::vector<std::string>{"AbyssWatcherPact", "BehemothPact", "AlmsPact", "BonfirePact"}))
        << "behind the pact never censored, in censoring order";
    EXPECT_TRUE(lord->censored.Empty());
    lord->Destroy();
}

TEST_F(LordOfLustTest, WithNoPactLeftNothingIsAskedAndLeavingMidRoundGivesTheCensoredPactsBack) {
    pacts->AddPact(Asset("BonfirePact"));
    StartPlayerTurn(1);
    Pick("BonfirePact");
    ASSERT_TRUE(pacts->RegisteredPacts.empty());
    StartPlayerTurn(2);
    EXPECT_FALSE(urn->ScreenEnabled()) << "nothing to censor: the menu stays closed";

    // The scene is left in the middle of the round: the Lord's object goes without a round end.
    scene().Destroy(lord->gameObject());
    driver_->RunFrames(1);
    EXPECT_EQ(Registered(), std::vector<std::string>{"BonfirePact"});
}
