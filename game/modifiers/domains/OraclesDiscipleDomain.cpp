#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/modifiers/Domain.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/ritual/RitualAuraTests.h"

// The run holds Homunculus' Scheme, and the enemy gold of each round follows the ritual aura: its base rises when
// the Opus ended any of the player's turns of that round inside the aura, and falls when it ended none there.
class OraclesDiscipleDomain : public Domain {
public:
    static constexpr const char* GrantedPact = "HomunculusSchemePact";
    static constexpr int RitualBonus = 6;    // gold added to the round's base
    static constexpr int NoRitualPenalty = 2;  // gold taken from the round's base

    bool inRitual = false;
    bool endedInRitual = false;

    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &OraclesDiscipleDomain::GameStarted);
        Listen(EventManager::RoundStarted, this, &OraclesDiscipleDomain::RoundStarted);
        Listen(EventManager::TurnEnded, this, &OraclesDiscipleDomain::TurnEnded);
        Listen(EventManager::AuraEntered, this, &OraclesDiscipleDomain::AuraEntered);
        Listen(EventManager::AuraExited, this, &OraclesDiscipleDomain::AuraExited);
    }

private:
    void GameStarted(bool) {
        PactManager* pacts = PactManager::Instance.Get();
        if (!pacts) return;
        if (pacts->FindRegisteredPact(GrantedPact)) return;
        if (const PactAsset* asset = pacts->FindAvailablePact(GrantedPact)) pacts->AddPact(*asset);
        else engine::Log::Error(std::string("The pact ") + GrantedPact + " has no asset; the Oracle's Disciple grants nothing.");
    }

    void RoundStarted(RoundStartedArgs&) {
        if (PointManager* points = PointManager::Instance.Get()) points->BaseOffset = 0;
    }

    void AuraEntered(AuraArgs& args) {
        if (RitualAuraTests::IsRitual(args) && IsOpusPiece(args.EventPiece.Get())) inRitual = true;
    }
    void AuraExited(AuraArgs& args) {
        if (RitualAuraTests::IsRitual(args) && IsOpusPiece(args.EventPiece.Get())) inRitual = false;
    }

    void TurnEnded(TurnArgs& args) {
        if (!args.TurnOwner || args.TurnOwner.Get() != static_cast<Owner*>(Player::Instance.Get())) return;
        if (inRitual) endedInRitual = true;
        if (!args.LastTurn) return;
        if (PointManager* points = PointManager::Instance.Get())
            points->BaseOffset += endedInRitual ? RitualBonus : -NoRitualPenalty;
        inRitual = false;
        endedInRitual = false;
    }
};

SOULSHOT_REGISTER(Domain, OraclesDiscipleDomain);
