#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"

// The round's first shot raises a mirror of the shooting piece across the board's centre; the mirror flies the
// opposite way at each of the player's shots, and a burst goes off where it strikes the Opus.
class LeviathanPact : public Pact {
public:
    static constexpr const char* MirrorTemplate = "Prefabs/Leviathan/LeviathanPiece";
    static constexpr float BurstStrength = 1.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Leviathan";
        Listen(EventManager::PieceFired, &LeviathanPact::PieceFired);
        Listen(EventManager::PieceHit, &LeviathanPact::PieceHit);
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* fired = args.Piece.Get();
        if (!opusPiece && fired) {
            opusPiece = fired;
            mirrorPiece = MakeMirror(*fired);
        }
        Piece* mirror = mirrorPiece.Get();
        if (mirror && fired && PactPieces::IsPlayers(*fired))
            if (engine::Rigidbody* rb = mirror->RB.Get()) rb->SetVelocity(-args.Direction * args.FiringStrength);
        OnTriggered.Raise();
    }

    void PieceHit(PieceHitArgs& args) {
        Piece* mirror = mirrorPiece.Get();
        Piece* opus = opusPiece.Get();
        if (!mirror || !opus || args.Piece.Get() != mirror || args.PieceHit.Get() != opus) return;
        GameBoard* board = GameBoard::Instance.Get();
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        if (!generator) return;
        const glm::vec3 midpoint = 0.5f * (mirror->transform().Position() + opus->transform().Position());
        generator->CreateBurst(midpoint, BurstStrength, Player::Instance.Get(), 0.0f, nullptr);
    }

    // The player's piece mirrored through the board's centre within the board's plane: the height stays, so the
    // mirror rests on the table as the original does.
    static Piece* MakeMirror(const Piece& original) {
        engine::GameObject* go = engine::Templates::Instantiate(MirrorTemplate);
        Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
        if (!piece) {
            engine::Log::Error(std::string("The Leviathan template ") + MirrorTemplate + " carries no piece.");
            if (go)
                if (auto* scene = go->GetScene()) scene->Destroy(go);
            return nullptr;
        }
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = Player::Instance.Get();
        piece->Init(std::move(parameters));
        const glm::vec3 at = original.transform().Position();
        const glm::vec3 mirrored(-at.x, at.y, -at.z);
        piece->transform().SetPosition(mirrored);
        if (engine::Collider* collider = piece->Collider.Get()) collider->SetEnabled(true);
        if (engine::Rigidbody* rb = piece->RB.Get()) {
            rb->SetIsKinematic(false);
            rb->SetPosition(mirrored);
        }
        return piece;
    }

    engine::Handle<Piece> opusPiece;
    engine::Handle<Piece> mirrorPiece;
};

SOULSHOT_REGISTER(Pact, LeviathanPact);
