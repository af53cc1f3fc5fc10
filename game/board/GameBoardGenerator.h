#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SharedList.h"
#include "game/board/AuraKind.h"

class Aura;
class Bolt;
class Piece;
class Owner;
enum class BoltSource : int;

// Who asked for a summon.
enum class SummonSource : int { PLAYER = 0, ENEMY = 1, RESTOCK = 2, CONGREGATION = 3, HORDE_BRINGER = 4 };

// Whether a summon's sources name that source.
template <class Sources>
bool HasSummonSource(const Sources& sources, SummonSource source) {
    for (SummonSource s : sources)
        if (s == source) return true;
    return false;
}

// Makes everything that is put on the match board during play (auras, bolts, bursts, pulses, summoned pieces and
// authored board objects) and keeps what is live or pending of it. A turn ends only when nothing is pending and no
// bolt is alive.
class GameBoardGenerator : public engine::Component {
public:
    std::vector<engine::Handle<Aura>> BoardAuras;  // live auras, in creation order
    std::vector<engine::Handle<Bolt>> BoardBolts;  // live bolts, in creation order
    int ImpendingBursts = 0;                       // bursts whose delay has not yet run out
    int ImpendingSummons = 0;                      // summons whose pieces are not yet placed
    int ImpendingPulses = 0;                       // pulses not yet complete

    // Template paths, set in the scene; an aura's comes from its kind (AuraKinds).
    std::string pieceTemplate = "Prefabs/Piece";
    std::string boltTemplate = "Prefabs/Bolt";
    std::string pulseTemplate = "Prefabs/Pulse";

    static constexpr const char* BoardObjectFolder = "Prefabs/BoardObjects/";
    static constexpr float SummonSpacing = 1.025f;      // free-spot radius of a summoned piece, in piece radii
    static constexpr float BoltSpacing = 1.25f;         // free-spot radius of a bolt, in piece radii
    static constexpr float BurstReach = 0.6f;           // units from the burst's centre
    static constexpr float BurstStrengthScale = 0.1f;   // push per unit of strength at a distance of one unit
    static constexpr float BurstMaxPush = 50.0f;        // units per second
    static constexpr float BurstMaxSpeed = 6.0f;        // units per second
    static constexpr float BurstShakeDuration = 0.15f;  // seconds
    static constexpr float BurstShakeAmplitude = 0.03f; // units
    static constexpr float BoltSoundVolume = 0.6f;      // 0..1


    // Aura radii are in tenths of a unit. Each aura is listed, announced and returned; one that rides on no piece
    // stays where its template puts it, for its creator to place.
    engine::Handle<Aura> CreateAura(Piece* piece, float radius, AuraKind kind = AuraKind::PLAIN);
    // The round's ritual aura, published as Aura::Ritual; placed on a free spot when setLocation is set.
    virtual engine::Handle<Aura> CreateRitualAura(Piece* piece, float radius, bool setLocation);

    // speed in units per second; strength is the speed given to a piece a bolt hits. Entries of the result are none
    // where there was no free spot.
    std::vector<engine::Handle<Bolt>> CreateBolt(int count, const std::vector<std::optional<glm::vec3>>& positions,
                                                 const std::vector<std::optional<glm::vec3>>& directions,
                                                 engine::SharedList<BoltSource> sources, float speed, float strength,
                                                 Piece* sourcePiece);
    // delay in seconds; all pieces go to pos when it is given.
    virtual void Summon(int sourceID, int count, engine::SharedList<SummonSource> sources, float delay,
                std::optional<glm::vec3> pos, int ordainCount);
    // delay in seconds; the source piece is never pushed.
    void CreateBurst(const glm::vec3& pos, float strength, Owner* owner, float delay, Piece* sourcePiece);
    // radius in units.
    void CreatePulse(const glm::vec3& pos, float radius, Owner* owner, float pointMultiplier);

    // An authored object from "Prefabs/BoardObjects/" + name; none (and a logged error) when there is no such one.
    engine::GameObject* CreateBoardObject(const std::string& name, const glm::vec3& pos, const glm::quat& rot);
    template <class T>
    T* CreateBoardObject(const std::string& name, const glm::vec3& pos, const glm::quat& rot) {
        engine::GameObject* go = CreateBoardObject(name, pos, rot);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Whether a bolt is still alive (a destroyed bolt's entry reads as none).
    bool AnyBoltAlive() const;

    // Destroys the auras and bolts at the end of a round; pending work goes on.
    void Clear();

private:
    Aura* InstantiateAura(AuraKind kind);
    void AnnounceAura(Aura* aura, Piece* piece);
    engine::Routine SummonRoutine(int sourceID, int count, engine::SharedList<SummonSource> sources, float delay,
                                  std::optional<glm::vec3> pos, int ordainCount);
    engine::Routine BurstRoutine(glm::vec3 pos, float strength, engine::Handle<Owner> owner, float delay,
                                 engine::Handle<Piece> sourcePiece);
    engine::Routine PulseRoutine(glm::vec3 pos, float radius, float pointMultiplier);
};
