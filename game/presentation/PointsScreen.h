#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/presentation/EnemyPortraits.h"
#include "game/presentation/GameScreen.h"

namespace engine {
class Image;
class Label;
}  // namespace engine
class PactIcon;
class PieceCircle;
class Pact;

// The HUD of a round: open whenever a round is played, and never a lock on input. Its points panel shows the
// counters (through GameUI's labels); while Left Alt is held its statistics panel shows instead: eliminations, the
// last resistance and the duration of the player's shot. Around them: the shots-left dots, the pact icons and the
// current enemy's kind portrait.
class PointsScreen : public GameScreen {
public:
    static constexpr int PiecesPerRound = 4;  // the dots lit at a round's start

    engine::Handle<engine::Image> enemyImage;
    EnemyPortraits portraits;  // baseEnemy, challengeEnemy, bossEnemy
    std::vector<engine::Handle<PactIcon>> pactIcons;
    std::vector<engine::Handle<PieceCircle>> pieceCircles;
    engine::Handle<engine::GameObject> pointsObj;
    engine::Handle<engine::GameObject> statsObj;
    int piecesRemaining = PiecesPerRound;
    engine::Handle<engine::Label> resistanceText;
    float resistance = 0.0f;
    engine::Handle<engine::Label> turnTimerText;
    float turnTimer = 0.0f;  // seconds
    bool turnActive = false;
    engine::Handle<engine::Label> eliminationsText;
    int eliminations = 0;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Not while the urn menu is open; otherwise opens and shows the pacts.
    void EnableScreen() override;
    // One slot per pact that is not generic, in registration order; the rest of the slots hidden.
    void RefreshPacts();

private:
    void Subscribe();
    void Unsubscribe();
    void OnRoundStarted(RoundStartedArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPostEliminated(PostEliminatedArgs& args);
    void OnResistanceChanged(ResistanceArgs& args);
    void OnPactsChanged(Pact& pact);
    void ShowDots();
    void ShowResistance(float value);
    bool subscribed = false;
};
