#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/SummonCircle.h"

// The Devil, the campaign's last encounter, in three rounds: a boss round behind its fixed wall, a round under a
// summon circle that shrinks while pieces move and keeps random spots inside it, and the soul phase, where every
// piece is worth one Soul. It has no one name: each time it is named or speaks it draws one of the devil names.
class DevilEnemy : public Enemy {
public:
    static constexpr const char* ScriptFolder = "Dialogue/Devil/";
    static constexpr const char* WonStat = "DEVIL_STATUS";
    static constexpr float ShrinkPerSecond = 18.0f;  // percent of the board per second of movement

    float radius = 100.0f;  // the summon circle's radius, percent of the board (0 to 100)
    engine::Handle<engine::GameObject> summonCircle;
    engine::Handle<SummonCircle> circleComp;
    mutable std::string latestName;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    bool IsDevil() const override { return true; }
    int SoulPhase() const override { return 3; }
    // One of the Devil's names, drawn anew on every call and kept for the description that follows.
    std::string GetEnemyName() const override;
    std::string GetEnemyDescription(int phase) const override;

    void Update() override;
    void SetCircleRadius(float f);

    // A uniform draw from the devil names ("The Devil" without any): a speaker, or the Devil the secret boss names.
    static std::string DrawName();

    // The stored key of a daily run's day once won: "DailyRun-" and the day number.
    static std::string DailyRunKey(int dayNumber);
    // The stats of a beaten Devil: "DEVIL_STATUS" on every win, and the day's mark once a day in the daily run.
    static void RecordWin(const std::string& gamemodeIdentifier);

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnPieceEliminated(PieceEliminatedArgs& args);
    void OnPreRandomPositionGenerated(PreRandomPositionGeneratedArgs& args);

    // A Devil line set: the portrait on every line, and a fresh name as its speaker.
    std::vector<EnemyMessage> Lines(const std::string& script) const;
    engine::Routine SpeakAsDevil(const std::string& script);
    engine::Routine Narrate(const std::string& script);
    void TauntAsDevil(const std::string& script, bool random);
    void DestroyCircle();
};
