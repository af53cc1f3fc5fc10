#pragma once
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/GreedCanvas.h"
#include "game/enemies/GreedDialogue.h"

namespace engine {
class Label;
class Slider;
}
class Challenge;
class GreedChallengeOption;
struct ChallengeAsset;

// The Lord of Greed makes the player gamble: at the round's first turn a wager box over the board offers three of his
// challenges; the player stakes 1 to 5 gold on one (a player without gold is lent a coin) and, when it is completed
// within the round, the round's gold brings back twice the stake. He also sells his own dialogue.
class GreedEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetGreed";
    static constexpr const char* VictoryStat = "GREED_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/Greed/";
    static constexpr const char* Portrait = "greedIdle";
    static constexpr const char* ChallengesField = "greedChallenges";
    static constexpr int LaterReturnsAfterLevel = 2;  // campaigns numbered above this take the later return lines
    static constexpr int OfferedChallenges = 3;
    static constexpr int MinWager = 1;  // gold
    static constexpr int MaxWager = 5;  // gold
    static constexpr int LoanCoins = 1;  // gold lent, never paid back
    static constexpr int PayoutFactor = 2;  // the completed wager comes back doubled
    static constexpr int RichMeetingGold = 5;  // gold from which the first meeting is one polite line
    static constexpr int QuietCompletionTurn = 4;  // a completion in this turn brings no dismayed line

    // The interface on the world canvas over the board.
    engine::Handle<engine::GameObject> greedCanvas;
    GreedDialogue dialogue;  // the sale of his dialogue, with its offer box
    engine::Handle<engine::GameObject> wagerBox;
    std::vector<engine::Handle<GreedChallengeOption>> challengeOptions;
    engine::Handle<engine::GameObject> wagerSlider;  // the wager controls: the slider, its −1 and +1, the amount
    engine::Handle<engine::Slider> wagerBar;
    engine::Handle<engine::GameObject> loanRequest;
    engine::Handle<engine::Label> wagerAmountText;
    engine::Handle<engine::GameObject> confirmButton;
    GreedCanvas::ChallengePanel activeChallenge;

    std::vector<const ChallengeAsset*> greedChallenges;  // on offer; shuffled by Init
    const ChallengeAsset* referenceAsset = nullptr;      // the challenge picked in the box
    engine::Handle<Challenge> referenceChallenge;        // the live challenge of the wager
    int currentWager = MinWager;                         // gold
    bool completedChallenge = false;
    bool updateProgress = false;  // the challenge tells its progress
    int currentTurn = 0;          // TurnCount of the latest player turn

    GreedEnemy() { enemyName = "Lord of Greed"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    std::string GetEnemyName() const override { return "Lord of Greed"; }
    std::string GetEnemyDescription(int) const override {
        return "The Lord of Greed proposes a challenge, and allows you to gamble to double your gold.";
    }

    // The wager box's controls.
    void PurchaseDialogue() { dialogue.PurchaseDialogue(); }
    void SelectChallenge(const ChallengeAsset* asset);
    void ChangeCoins(int amount);
    void RequestLoan();
    void MakeWager();

    engine::Routine IntroDialogue();
    void Update() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnChallengeCompleted(Challenge& challenge);
    void OpenWagerBox();
    void BuildWagerBox();
    void ReadChallenges();
    void OnSliderMoved(float value);
    void ShowWager();
    // The panel's title: the challenge's name, and its progress while it tells one.
    void ShowChallengeTitle();
    std::vector<EnemyMessage> Lines(const char* script, bool random = false);
};
