#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/render/VisualEffect.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/IRoutine.h"
#include "game/core/Player.h"
#include "game/core/RoutineData.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/ignite/PactIgnition.h"

// Marks enemy pieces at the start of each of the player's turns, so the player sees them while aiming; the Opus's
// shot sets the marked ones alight.
class ArsonistPact : public Pact, public IRoutine {
public:
    ArsonistPact() { AddParameter(igniteCount); }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Arsonist";
        Listen(EventManager::PieceFired, &ArsonistPact::PieceFired);
        if (Game* game = Game::Instance.Get()) {
            RoutineData data;
            data.RoutineOwner = Player::Instance.Get();
            data.RoutineType = RoutineType::OWNER_TURN_START;
            game->RegisterTurnRoutine(this, data);
        }
    }

    void UnregisterPact() override {
        Pact::UnregisterPact();
        if (Game* game = Game::Instance.Get()) game->UnregisterTurnRoutine(this);
    }

    // Marks that no shot consumed stay for the next Opus shot, so the list is not emptied first.
    engine::Routine Routine() override {
        const auto life = LifeToken();  // the pact may be destroyed during the wait
        co_await engine::NextFrame();
        if (!*life) co_return;
        int marked = 0;
        for (Piece* piece : PactIgnition::EnemyPiecesInRandomOrder()) {
            if (marked >= igniteCount.Evaluate(upgradeIndex)) break;
            if (!PactIgnition::IsLive(piece) || piece->Parameters->IsIgnited) continue;
            pieceList.push_back(piece);
            if (engine::VisualEffect* effect =
                    EffectPlayer::SpawnVFX("Arsonist", piece->transform().Position(), 1.0f, false)) {
                effect->transform().SetParent(&piece->transform());
                vfx.push_back(effect->gameObject());
            }
            ++marked;
        }
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        const Piece* fired = args.Piece.Get();
        if (!fired || !PactPieces::IsOpus(*fired)) return;
        for (const PieceRef& entry : pieceList)
            if (Piece* piece = entry.Get(); PactIgnition::IsLive(piece)) PactIgnition::Ignite(*piece);
        for (const auto& effect : vfx)
            if (engine::GameObject* object = effect.Get()) object->GetScene()->Destroy(object);
        vfx.clear();
        OnTriggered.Raise();
        pieceList.clear();
    }

    UpgradeableInt igniteCount{"1", {2, 3, 4, 5}};  // pieces marked per turn
    std::vector<PieceRef> pieceList;                  // marked for the next Opus shot
    std::vector<engine::Handle<engine::GameObject>> vfx;
};

SOULSHOT_REGISTER(Pact, ArsonistPact);
