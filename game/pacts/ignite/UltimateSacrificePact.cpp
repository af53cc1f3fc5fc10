#include <unordered_map>

#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/UpgradeableFloat.h"
#include "game/pacts/UpgradeableInt.h"

// A piece's second flare in the player's turn pays Albedo, reaches further and sacrifices the piece; the flare
// still spreads from where the piece stood.
class UltimateSacrificePact : public Pact {
public:
    static constexpr int FlaresToSacrifice = 2;
    static constexpr float RubedoChance = 0.05f;  // 0..1, at level 4

    UltimateSacrificePact() {
        AddParameter(unitSpread);
        AddParameter(albedoCount);
    }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Ultimate Sacrifice";
        Listen(EventManager::PieceFlared, &UltimateSacrificePact::PieceFlared);
        Listen(EventManager::TurnEnded, &UltimateSacrificePact::TurnEnded);
    }

private:
    void PieceFlared(FlareArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece) return;
        int& flares = pieceList[args.Piece];
        ++flares;
        if (flares < FlaresToSacrifice) return;
        OnTriggered.Raise();
        const glm::vec3 at = piece->transform().Position();
        PointManager* points = PointManager::Instance.Get();
        if (points) points->AddAlbedo(float(albedoCount.Evaluate(upgradeIndex)), at, false);
        pieceList.erase(args.Piece);
        GameResources* resources = GameResources::Instance.Get();
        if (upgradeIndex > 2 && points && resources && resources->PercentageChance(ChanceType::POSITIVE, RubedoChance))
            points->AddRubedo(1.0f, at, false);
        args.SpreadRange += unitSpread.Evaluate(upgradeIndex);
        if (piece->Parameters && piece->Parameters->DiesOffBoard)
            piece->Destroy(PieceEliminationMethod::SACRIFICE, PieceEliminationFX::IGNITE);
    }
    void TurnEnded(TurnArgs& args) {
        if (args.TurnOwner && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get())) pieceList.clear();
    }

    UpgradeableFloat unitSpread{"1", {1.0f, 1.5f, 2.0f, 3.0f}};  // spread range added, tenths of a unit
    UpgradeableInt albedoCount{"2", {4, 5, 6, 7}};
    // Flares per piece since the player's last turn end; keyed by handle, so a new piece is never taken for an old.
    std::unordered_map<PieceRef, int> pieceList;
};

SOULSHOT_REGISTER(Pact, UltimateSacrificePact);
