/*
 * Drives the board's flames through a player's turn: soul gains are raised as events, a frame
 * runs, and the tier flags, effect rates, sounds and materials are read back. The flames keep a
 * tally for the turn and compare it with the manager's goal. They go out when the game's turn flag
 * drops or when a round ends. Setup must finish its first frame and start a turn before souls are
 * gained.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"
#include "game/presentation/BoardFlames.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/game/presentation/SoundLog.h"

namespace {

// Wires the flames by hand to rings, effects and audio that would otherwise be unset. The pointers
// below refer to components created in the scene; the fixture deletes none of them.
class BoardFlamesTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Scene& s = scene();
        s.CreateObject("EventManager")->AddComponent<EventManager>();
        sounds = s.CreateObject("FX")->AddComponent<SoundLog>();
        player = s.CreateObject("Player")->AddComponent<Player>();
        game = s.CreateObject("Game")->AddComponent<Game>();
        manager = s.CreateObject("GameManager")->AddComponent<GameManager>();
        // With a goal of 100, a score in souls reads directly as a percentage.
        manager->ScoreToBeat = 100.0f;
        engine::GameObject* go = s.CreateObject("Flames");
        flames = go->AddComponent<BoardFlames>();
        auto ring = [&](const char* name) {
            auto* r = s.CreateObject(name, &go->transform())
                          ->AddComponent<engine::MeshRenderer>(engine::Mesh::Disc(), std::make_shared<engine::Material>());
            // Rings start disabled, so a ring found enabled later was switched on by the flames.
            r->SetEnabled(false);
            return r;
        };
        flames->flameWavesMinor = ring("Minor");
        flames->flameWavesMajor = ring("Major");
        flames->flameSparks = ring("Sparks");
        auto fx = [&](const char* name) { return s.CreateObject(name, &go->transform())->AddComponent<engine::VisualEffect>(); };
        flames->t1FX = fx("T1");
        flames->t2FX = fx("T2");
        flames->t3FX = fx("T3");
        flames->t3Flames = fx("T3Extra");
        flames->t3FlameBurst = s.CreateObject("Burst", &go->transform());
        // A single key of value 1 makes the curve constant, so the flare offset does not vary over
        // the animation.
        flames->flareOffset = engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}});
        flames->animationTime = 1.0f;
        flames->flamesAmbient = go->AddComponent<engine::AudioSource>();
        // Starting from silence lets a test work out the volume from elapsed time and the rise
        // rate alone.
        flames->flamesAmbient->volume = 0.0f;
        driver_->RunFrames(1);
        StartPlayerTurn();
        game->TurnActive = true;
    }
    // Only raises the event. The game's TurnActive flag is separate and has to be set by the
    // caller as well, because the flames go out when it is false.
    void StartPlayerTurn() {
        TurnArgs turn;
        turn.TurnOwner = player;
        EventManager::TurnStarted.Raise(turn);
    }
    // Takes a change in souls, not a total, and runs one frame so that the flames have reacted
    // before the caller checks them.
    void Gain(float souls) {
        PointArgs args{souls};
        EventManager::SoulsChanged.Raise(args);
        driver_->RunFrames(1);
    }
    float Rate(const engine::Handle<engine::VisualEffect>& fx) { return fx->GetFloat("_RateScale"); }

    SoundLog* sounds = nullptr;
    Player* player = nullptr;
    Game* game = nullptr;
    GameManager* manager = nullptr;
    BoardFlames* flames = nullptr;
};

TEST_F(BoardFlamesTest, TheTiersLightAboveFortyAndSeventyPercentAndFromTheGoal) {
    struct Case {
        float souls;  // this turn's score against a goal of 100
        bool tier1, tier2, tier3;
    };
    const Case cases[] = {{39, false, false, false}, {41, true, false, false}, {69, true, false, false},
                          {70, true, false, false},  // exactly 0.7 lights nothing new
                          {71, true, true, false},   {99.5f, true, true, false}, {100, true, true, true}};
    float total = 0.0f;
    for (const Case& c : cases) {
        // The cases hold running totals, so only the difference is raised: 39, then 2 to reach 41,
        // then 28 to reach 69.
        Gain(c.souls - total);
        total = c.souls;
        EXPECT_EQ(flames->onFire1, c.tier1) << c.souls;
        EXPECT_EQ(flames->onFire2, c.tier2) << c.souls;
        EXPECT_EQ(flames->onFire3, c.tier3) << c.souls;
    }
    // Three flares, three zone sounds at their volume; the ambience aims at the first tier's level.
    EXPECT_EQ(sounds->Count("FlameFlare"), 3);
    // The sum shows that three zone sounds played in all, without fixing how often each one did.
    EXPECT_EQ(sounds->Count("Zone1") + sounds->Count("Zone2") + sounds->Count("Zone3"), 3);
    EXPECT_FLOAT_EQ(flames->AmbienceTarget(), 0.2f);
    EXPECT_TRUE(flames->flameWavesMajor->Enabled());
    EXPECT_FLOAT_EQ(flames->flameWavesMinor->material->GetFloat("_Speed"), -2.6f);
    // Only the highest tier's effect emits: the third runs at full rate while the first is back at
    // zero, though its flag is still set.
    EXPECT_FLOAT_EQ(Rate(flames->t3FX), 1.0f);
    EXPECT_FLOAT_EQ(Rate(flames->t1FX), 0.0f);
}

TEST_F(BoardFlamesTest, AShotPastTheGoalLightsTheThirdTierAloneAndLosingSoulsLowersNothing) {
    Gain(150.0f);
    EXPECT_FALSE(flames->onFire1);
    EXPECT_FALSE(flames->onFire2);
    EXPECT_TRUE(flames->onFire3);
    // With the first tier unlit the target is the third tier's 0.6. In the climb above, where all
    // three flags were set, it stayed at 0.2, so the lowest lit tier decides.
    EXPECT_FLOAT_EQ(flames->AmbienceTarget(), 0.6f);
    EXPECT_FLOAT_EQ(Rate(flames->t3FX), 1.0f);
    EXPECT_FLOAT_EQ(Rate(flames->t3Flames), 1.0f);
    EXPECT_FLOAT_EQ(Rate(flames->t2FX), 0.0f);
    Gain(-100.0f);
    // The tally counts gains only; subtracting the loss would have left 50, which is below the
    // second tier.
    EXPECT_FLOAT_EQ(flames->localScore, 150.0f);
    // The emission rises at 1.75 a second; the ambience at 0.5 a second.
    driver_->RunFrames(10);
    EXPECT_NEAR(flames->flamesAmbient->volume, 0.5f * 0.22f, 0.011f);
    driver_->RunFrames(30);
    // A rise of 1.75 a second covers the range in about 0.57 s. The frames run by now last longer
    // than that, so this also shows the value stops at 1.
    EXPECT_FLOAT_EQ(flames->emissionMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(flames->flameSparks->material->GetFloat("_EmissionIntensity"), 1.0f);
}

TEST_F(BoardFlamesTest, TheFireGoesOutWhenTheBoardSettlesAndTheTallyStartsAgain) {
    Gain(80.0f);
    // Lets the emission climb to full first, so the fade below has the whole range to cover.
    driver_->RunFrames(40);
    ASSERT_TRUE(flames->onFire2);
    game->TurnActive = false;  // settled, before TurnEnded
    // No event is raised here: the flames notice the dropped flag by themselves in their next
    // update.
    driver_->RunFrames(1);
    EXPECT_TRUE(flames->extinguishing);
    driver_->RunFrames(40);  // 1/1.75 s to go dark
    EXPECT_FALSE(flames->OnFire());
    EXPECT_FALSE(flames->extinguishing);
    EXPECT_FALSE(flames->flameWavesMinor->Enabled());
    EXPECT_FLOAT_EQ(Rate(flames->t2FX), 0.0f);
    EXPECT_FLOAT_EQ(flames->localScore, 0.0f);
    EXPECT_FALSE(flames->t3FlameBurst->ActiveSelf());

    // A round's end puts out a fire that is still burning.
    game->TurnActive = true;
    StartPlayerTurn();
    // 45 lights the first tier only because the tally restarted. Added to the earlier 80 it would
    // make 125, past the goal, and a jump like that leaves the first tier unlit.
    Gain(45.0f);
    ASSERT_TRUE(flames->onFire1);
    RoundEndedArgs end;
    EventManager::RoundEnded.Raise(end);
    // Checked without running a frame, so the event handler itself must start the fade.
    EXPECT_TRUE(flames->extinguishing);
}

}  // namespace
