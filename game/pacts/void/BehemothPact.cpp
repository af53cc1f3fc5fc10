#include <glm/geometric.hpp>

#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/void/VoidAuras.h"

// The Opus carries a void aura from its first shot of the round; every void elimination inside that aura pays one
// Albedo.
class BehemothPact : public Pact {
public:
    static constexpr float AuraRadius = 4.0f;    // tenths of a unit
    static constexpr float AlbedoPerPiece = 1.0f;

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "Behemoth";
        Listen(EventManager::PieceFired, &BehemothPact::PieceFired);
        Listen(EventManager::PostEliminated, &BehemothPact::PostEliminated);
    }

    void UnregisterPact() override {
        Pact::UnregisterPact();
        // The aura is the pact's body on the board: it goes with the pact.
        if (Aura* live = aura.Get()) live->Destroy();
        aura = nullptr;
    }

private:
    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsOpus(*piece) || aura) return;
        aura = VoidAuras::CreateVoidAura(piece, AuraRadius);
        if (aura) OnTriggered.Raise();
    }

    void PostEliminated(PostEliminatedArgs& args) {
        const Aura* live = aura.Get();
        const Piece* piece = args.Piece.Get();
        if (args.Method != PieceEliminationMethod::VOID || !live || !piece) return;
        const glm::vec3 at = piece->transform().Position();
        if (glm::distance(at, live->transform().Position()) > VoidAuras::Reach(*live)) return;
        if (PointManager* points = PointManager::Instance.Get()) points->AddAlbedo(AlbedoPerPiece, at);
    }

    engine::Handle<Aura> aura;
};

SOULSHOT_REGISTER(Pact, BehemothPact);
