#pragma once
#include <array>

#include "game/enemies/Enemy.h"
#include "game/enemies/GreedCanvas.h"
#include "game/enemies/GreedDialogue.h"

namespace engine {
class Label;
}

// Greed, CEO of Hell, the Lord of Greed ascended, prices his round by what the player has spent. Phase 1 is a plain
// round; at the start of phase 2 his box tells the gold spent in the run and the player must take on one of three
// handicaps priced from it (Albedo lost at every turn end, Souls lost every second of movement, a heavier Opus).
// Phase 3 is the soul phase behind his own wall, which 10 gold takes away; who does not pay hears him out, a line
// a shot. He sells his dialogue like the Lord of Greed, under the same key.
class CEOOfHellEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetTheCEOOfHell";
    static constexpr const char* VictoryStat = "GREED2_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/TheCEOOfHell/";
    static constexpr const char* Portrait = "greedIdle";
    static constexpr const char* WallField = "ceoWall";
    static constexpr int NoChallenge = -1;
    static constexpr int AlbedoLoss = 1, SoulsLoss = 2, Resistance = 3;  // the challenge IDs of his buttons
    static constexpr int LossPerValue = 4;        // Albedo a turn end, or Souls a second, per unit of the price base
    static constexpr float SoulsLossSeconds = 1.0f;  // of piece movement between two Souls losses
    static constexpr int SoulFee = 10;            // gold that takes the soul phase's wall away
    static constexpr std::array<const char*, 4> PartingLines = {
        "In business, it does not matter what your name is.", "Nor what your game is.",
        "What matters is whether you can move to it.", "Goodbye, alchemist."};

    engine::Handle<engine::GameObject> greedCanvas;
    GreedDialogue dialogue;
    engine::Handle<engine::GameObject> challengeBox;
    engine::Handle<engine::Label> subtitleText, challenge1Text, challenge2Text, challenge3Text;
    engine::Handle<engine::GameObject> confirmButton;
    engine::Handle<engine::GameObject> buySoulBox;
    GreedCanvas::ChallengePanel activeChallenge;

    int challengeID = NoChallenge;
    int challengeValue = 0;  // the price base: half the gold spent in the run, at the start of phase 2
    float timer = 0.0f;      // seconds of movement since the last Souls loss
    engine::Handle<Piece> firedPiece;  // the Opus of the round's first shot
    bool paidFee = false;
    int shotIndex = 0;  // Opus shots of the round before this one

    CEOOfHellEnemy() { enemyName = "Greed, CEO of Hell"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Greed, CEO of Hell"; }
    std::string GetEnemyDescription(int phase) const override;
    int SoulPhase() const override { return 3; }

    // The boxes' controls.
    void PurchaseDialogue() { dialogue.PurchaseDialogue(); }
    void SelectChallenge(int id);
    void ConfirmChallenge();
    // 0 declines; any other value pays the fee.
    void PurchaseSoul(int b);

    // The three buttons' texts for a price base.
    static std::array<std::string, 3> ChallengeTexts(int value);
    // The Opus's resistance multiplier of the resistance challenge.
    static float ResistanceMultiplier(int value) { return 1.0f + float(value / 2) / 100.0f; }

    engine::Routine IntroDialogue();
    void Update() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OpenChallengeBox();
    void BuildBoxes();
    std::vector<EnemyMessage> Lines(const char* script, bool random = false);
};
