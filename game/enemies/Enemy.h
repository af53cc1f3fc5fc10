#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/ListenerSet.h"
#include "game/core/EventArgs.h"
#include "game/core/GameLevel.h"
#include "game/core/Owner.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/enemies/EnemyType.h"
#include "game/pacts/PactSetAside.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/FXMusic.h"

class EnemyScreen;
class Piece;

// The base of every enemy: the component on an encounter's object and the enemy side of the match. The run loop
// drives it: Init, Appear, one round a phase with IncreasePhase between won phases, Disappear, Destroy. Each class
// registers itself by its class name (SOULSHOT_REGISTER(Enemy, WallEnemy)) and takes its authored values from its
// template's data.
//
// The conventions every enemy shares (the restock, the encounter wall, the pacts set aside, the soul phase, the
// first meeting, speech, the victory stat, the shrink-out) are the protected helpers below; each class calls the ones
// its encounter uses, in the order its rules give.
class Enemy : public Owner {
public:
    // The enemy of the current encounter, written by Init and again by Appear. A handle: once the enemy's object is
    // gone it reads as none, so nothing between encounters acts on a destroyed enemy.
    static inline engine::Handle<Enemy> Instance;

    bool IsBoss = false;           // set by Init for every enemy but the three plain ones
    EnemyType Type = EnemyType::BASE;  // authored; no operation writes it
    int PhaseCount = 1;            // authored: rounds of the encounter
    std::string piecePrefab;       // authored; nothing reads it yet
    std::vector<std::unique_ptr<EnemyBehavior>> enemyBehaviors;
    engine::Handle<Piece> currentPiece;  // nothing reads or writes it
    int currentPhase = 1;          // +1 per IncreasePhase, never reset: each encounter makes a new enemy

    // The fields the enemy classes share, each used by the classes whose rules name it.
    int restockCount = 9;                     // pieces a restock summons
    engine::Handle<engine::GameObject> wall;  // the wall the enemy placed, if it is still there
    std::string enemyName;                    // the speaker name in dialogue
    std::map<std::string, std::string> authored;  // portraits and wall templates, by field name
    std::map<std::string, std::vector<std::string>> authoredLists;  // lists of identifiers, by field name
    // An authored value, or "" when the template sets none.
    std::string Authored(const std::string& field) const {
        const auto it = authored.find(field);
        return it == authored.end() ? "" : it->second;
    }

    int CurrentPhase() const { return currentPhase; }
    // An authored value by its field name; empty when the template has none.
    std::string AuthoredValue(const std::string& field) const {
        const auto it = authored.find(field);
        return it == authored.end() ? std::string() : it->second;
    }

    virtual void Init() {}
    virtual engine::Routine Appear();
    virtual engine::Routine Disappear(bool won);
    // Teardown, then the object goes (at the end of the frame). Overrides end by calling this.
    virtual void Destroy();
    virtual engine::Routine IncreasePhase();
    // Asked also of templates that were never initialised.
    virtual std::string GetEnemyName() const { return ""; }
    virtual std::string GetEnemyDescription(int phase) const { return ""; }

    // What the match core asks of the current enemy instead of testing its class.
    // Pays the plain enemies' gold (3 before the multiplier) instead of a boss's (4).
    virtual bool IsPlainEnemy() const { return false; }
    // Its pieces are speed-capped like the player's, and a piece they touch is marked ENVY.
    virtual bool IsEnvious() const { return false; }
    // The encounter the secret boss can take the place of.
    virtual bool IsDevil() const { return false; }
    // The phase with no restock, the soul piece and the pacts set aside; 0 for an enemy without one.
    virtual int SoulPhase() const { return 0; }
    bool InSoulPhase() const { return SoulPhase() > 0 && currentPhase == SoulPhase(); }

    // Takes the template's authored values; the run does this before Init, and for the never-placed template enemy
    // that answers questions before the encounter.
    void ApplyTemplate(const EnemyTemplate& data);

    void FixedUpdate() override;
    void OnDestroy() override;

    // An authored script's lines (a conversation under "Dialogue/"), each line without a portrait of its own given
    // this one. A missing script is logged and gives no lines.
    static std::vector<EnemyMessage> Script(const std::string& dialoguePath, const std::string& portrait);

    // The bus listeners the enemy has added and not yet removed.
    std::size_t ListenerCount() const { return listeners.Count(); }

    static constexpr float ShrinkStepSeconds = 0.025f;  // between the ten steps of a shrink-out or grow-in
    static constexpr int ShrinkSteps = 10;

protected:
    // Enemy registration: publishes the enemy and sets the boss flag; the class then adds its handlers with Listen.
    void RegisterEnemy(bool boss);
    template <class E, class T, class M>
    void Listen(E& event, T* self, M method) {
        listeners.Add(event, self, method);
    }
    void RemoveListeners() { listeners.RemoveAll(); }
    // Whether a turn record is the player's turn.
    static bool IsPlayerTurn(const TurnArgs& args);

    // The restock at the player's turn start: restockCount pieces, the first ordainCount of them Ordained; none in
    // the soul phase.
    void Restock(int ordainCount = 2);
    // Instantiates a wall template as a child of the match board and keeps it in `wall`, replacing one still there.
    void PlaceWall(const std::string& templatePath);
    // The encounter wall: a random wall (or the clear wall while random walls are off).
    void PlaceRandomWall();
    void DestroyWall();

    // The player's pacts, set aside for the encounter and given back, in order, by the teardown.
    void SetPactsAside();
    void GivePactsBack();

    // The soul phase's soul piece at the centre, and the round's end once no piece of the enemy is left.
    void SummonSoulPiece(int ordainCount);
    void EndRoundWhenNoPieceLeft();
    // "Devil's Curse": the message screen, waited for until the player closes it.
    engine::Routine ShowDevilsCurse();

    // Speech through the dialogue box; each does nothing (and logs once) where the scene has no box.
    static EnemyScreen* DialogueBox();
    engine::Routine Speak(std::string name, std::vector<EnemyMessage> messages, bool fullscreen, GameLevel voice);
    engine::Routine SpeakRandom(std::string name, std::vector<EnemyMessage> messages, bool fullscreen,
                                GameLevel voice);
    void Taunt(std::string name, std::vector<EnemyMessage> messages, bool fullscreen, GameLevel voice);
    // The first meeting: the intro while the stored key is missing (then the key is stored), one random return line
    // once it is there.
    engine::Routine MeetOrReturn(std::string metKey, std::string name, std::vector<EnemyMessage> intro,
                                 std::vector<EnemyMessage> returnLines, GameLevel voice);
    // The current campaign's LevelNumber (1 without one): some Lords greet the later campaigns differently.
    static int CampaignLevelNumber();
    // The encounter's track (restarted), cross-faded in or switched at once.
    static void PlayEncounterMusic(FXMusic track, bool instant);

    // The statistic of a won encounter.
    static void SetVictoryStat(const std::string& stat, bool won);

    // Ten steps of 0.025 s from full size towards none (the last leaves a tenth), and the reverse from none (the last
    // leaves nine tenths).
    engine::Routine ShrinkOut();
    engine::Routine GrowIn();

    // Set aside by SetPactsAside, given back by GivePactsBack.
    PactSetAside destroyedPacts;

private:
    // What the teardown leaves behind: the pacts given back, no wall, no listener.
    void Teardown();
    void ScaleStep(const glm::vec3& from, const glm::vec3& to, int i);

    ListenerSet listeners;
};
