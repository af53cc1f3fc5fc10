#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/presentation/GameScreen.h"

class Enemy;

namespace engine {
class Graphic;
class Image;
class Label;
}  // namespace engine

// The screen that closes every round: it counts the round's Souls, Albedo and Rubedo up, multiplies them against
// the goal, waits for the player, then shows the gold the round earns (or FAILURE), the next enemy, and after the
// campaign's last phase VICTORY with the choice of the endless mode or a new run. On a won final phase it writes the
// enemy's gold into the round's record, which the point manager pays when the round's end is announced.
class RoundEndScreen : public GameScreen {
public:
    // Timings, seconds. Fades run on real time, waits on game time.
    static constexpr float CountUpRate = 3.0f;  // count-up progress per second
    static constexpr float SkipProgress = 0.95f;  // where a click puts the count-up, 0..1
    static constexpr float PopScale = 1.5f;       // scale a value pops to before it shrinks back
    static constexpr float PopSeconds = 0.25f;    // shrink back from the pop to its own size
    static constexpr float Tier1Ratio = 1.0f;     // product over goal for each celebration
    static constexpr float Tier2Ratio = 5.0f;
    static constexpr float Tier3Ratio = 10.0f;
    static constexpr int GoldSounds = 5;          // "Cash1" .. "Cash5"

    engine::Handle<engine::Label> scoreText;
    engine::Handle<engine::Image> scoreUnderline;
    engine::Handle<engine::Image> soulsImage, albedoImage, rubedoImage;
    engine::Handle<engine::Label> soulsValueText, albedoValueText, rubedoValueText;
    engine::Handle<engine::Label> finalScoreValueText;
    engine::Handle<engine::Image> scoreDivider;
    engine::Handle<engine::Label> scoreNeededValueText;
    engine::Handle<engine::GameObject> t1FX, t2FX, t3FX;
    engine::Handle<engine::Image> mainDivider;
    engine::Handle<engine::Label> goldTitle;
    engine::Handle<engine::Image> goldUnderline, goldDivider;
    engine::Handle<engine::Label> winTitle, winGoldText;
    engine::Handle<engine::Label> wagerTitle, wagerText;
    engine::Handle<engine::Label> interestTitle, interestText;
    engine::Handle<engine::Label> chrysopoeiaTitle, chrysopoeiaText;
    engine::Handle<engine::Label> finalGoldText;
    // Coins: 0 enemy gold, 1 wager, 2 interest, 3 Chrysopoeia, 4 total.
    std::array<engine::Handle<engine::Image>, 5> goldCoin;
    engine::Handle<engine::Label> upNextText;
    engine::Handle<engine::Image> upNextUnderline;
    engine::Handle<engine::Label> nextNameText;
    engine::Handle<engine::Image> nextImage;
    engine::Handle<engine::Label> upNextScoreText;
    engine::Handle<engine::Label> victoryText;
    engine::Handle<engine::Image> nextButton;
    engine::Handle<engine::GameObject> endlessButton;
    engine::Handle<engine::Label> newRunText;
    engine::Handle<engine::Label> demoWishlistText;
    glm::vec4 redScore{0.9f, 0.25f, 0.2f, 1.0f};
    glm::vec4 greenScore{0.35f, 0.9f, 0.4f, 1.0f};

    // Every graphic under the screen, active or not, collected when it wakes.
    std::vector<engine::Handle<engine::Graphic>> internalGraphics;
    bool next = false;  // a choice was made; ends each wait for the player
    bool skip = false;  // the primary button went down during the tally; shortens the score block

    void Awake() override;
    void Update() override;

    // The whole tally; the run loop waits for it. Writes only the record's GoldToAward.
    engine::Routine RoundEndRoutine(RoundEndedArgs& args);
    void Next();
    void GoEndless();
    void NewRun();
    void ResetVisuals();
    // The tally's sounds, beside the score block.
    engine::Routine PlaySFX(RoundEndedArgs args);

private:
    // The tally's steps, in the order they come.
    engine::Routine ShowHeading();
    engine::Routine CountUp();
    engine::Routine ShowGoal(RoundEndedArgs& args);
    engine::Routine ShowProduct(RoundEndedArgs& args);
    engine::Routine WaitForPlayerToRead();
    engine::Routine ShowFailure();
    engine::Routine ShowGoldHeld();
    engine::Routine PayEnemyGold(RoundEndedArgs& args);
    engine::Routine PayWagerAndInterest();
    engine::Routine PayChrysopoeia(RoundEndedArgs& args);
    engine::Routine ShowUpNext(RoundEndedArgs& args);
    engine::Routine OfferVictoryChoice();
    void Close();

    void ShowStage(float product, const engine::Handle<engine::Label>& value, bool reached);
    void AddToGoldShown(std::int64_t gold);
    engine::Routine WaitForChoice();
    void ShowNextButton();
    void HideNextButton();
    void FadeAllOut(float seconds);
    void Pop(const engine::Handle<engine::Label>& label);
    void PlayGoldSound();

    struct PoppedLabel {
        engine::Handle<engine::Label> label;
        float elapsed = 0.0f;
    };
    std::vector<PoppedLabel> popped;

    // What one run of the tally keeps: the counters as the count-up began, the encounter's and the next enemy,
    // and the gold total shown.
    float soulsValue = 0.0f;
    float albedoValue = 1.0f;
    float rubedoValue = 1.0f;
    engine::Handle<Enemy> current;
    engine::Handle<Enemy> e;
    std::int64_t finalGold = 0;
};
