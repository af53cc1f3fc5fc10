/*
 * Waits for an Opus shot, creates drifting auras at random positions and keeps handles to them
 * until the player's last turn ends. The handle list doubles as the mark that the auras have
 * already come, so later shots add none.
 */
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/modifiers/Debuff.h"

// The Opus's first shot brings two drifting viscous auras, which go at the player's last turn end with the debuff.
class InfectiousYawnDebuff : public Debuff {
public:
    static constexpr int AuraCount = 2;
    static constexpr float AuraRadius = 4.0f;  // tenths of a unit
    static constexpr float DriftSpeed = 0.1f;  // units per second

    std::vector<engine::Handle<Aura>> auras;

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::PieceFired, this, &InfectiousYawnDebuff::PieceFired);
        Listen(EventManager::TurnEnded, this, &InfectiousYawnDebuff::TurnEnded);
    }

    void PieceFired(PieceFiredArgs& args) {
        Piece* piece = args.Piece.Get();
        // The list is tested for entries, not for living auras: handles whose aura has since gone
        // still block a second batch.
        if (!piece || !piece->Parameters || !piece->Parameters->Opus || !auras.empty()) return;
        GameBoard* board = GameBoard::Instance.Get();
        GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
        GameResources* resources = GameResources::Instance.Get();
        // Leaving here keeps the list empty, so a later Opus shot tries again.
        if (!generator || !resources) return;
        for (int i = 0; i < AuraCount; ++i) {
            Aura* aura = generator->CreateAura(nullptr, AuraRadius, AuraKind::VISCOUS).Get();
            if (!aura) continue;
            // The position is drawn for the aura's own radius, so it is picked only once the aura
            // exists.
            aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
            aura->Moving = true;
            aura->Speed = DriftSpeed;
            auras.emplace_back(aura);
        }
    }

    void TurnEnded(TurnArgs& args) {
        if (!IsPlayersLastTurnEnd(args)) return;
        // A handle can outlive its aura, so each one is resolved before the destroy call.
        for (const auto& handle : auras)
            if (Aura* aura = handle.Get()) aura->Destroy();
        auras.clear();
        UnregisterDebuff();
    }
};

SOULSHOT_REGISTER(Debuff, InfectiousYawnDebuff);
