#include <vector>

#include <glm/geometric.hpp>

#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactPieces.h"
#include "game/pacts/UpgradeableInt.h"
#include "game/pacts/void/VoidAuras.h"

// The Opus's first shot of a round opens void auras at free spots of the board; each later shot of the Opus that
// round widens them by one radius unit.
class TheBreachPact : public Pact {
public:
    static constexpr int MaxPlacements = 50;  // tries to keep a new aura's centre clear of the others

    TheBreachPact() {
        AddParameter(count);
        AddParameter(radius);
    }

    void RegisterPact(Owner* owner) override {
        Pact::RegisterPact(owner);
        PactName = "The Breach";
        Listen(EventManager::PieceFired, &TheBreachPact::PieceFired);
        Listen(EventManager::TurnStarted, &TheBreachPact::TurnStarted);
        Listen(EventManager::RoundEnded, &TheBreachPact::RoundEnded);
    }

private:
    void TurnStarted(TurnArgs& args) {
        const Owner* player = Player::Instance.Get();
        if (player && args.TurnOwner.Get() == player && args.TurnCount == 1) auras.clear();
    }

    void RoundEnded(RoundEndedArgs&) { auras.clear(); }

    void PieceFired(PieceFiredArgs& args) {
        const Piece* piece = args.Piece.Get();
        if (!piece || !PactPieces::IsOpus(*piece)) return;
        OnTriggered.Raise();
        if (!auras.empty()) {
            // An aura already gone is skipped.
            for (const engine::Handle<Aura>& handle : auras)
                if (Aura* aura = handle.Get()) {
                    aura->DesiredRadius = aura->AuraRadius() + 1.0f;
                    aura->SetRadius(aura->DesiredRadius);
                }
            return;
        }
        for (int i = 0; i < count.Evaluate(upgradeIndex); ++i) Open();
    }

    void Open() {
        const float r = float(radius.Evaluate(upgradeIndex));
        VoidAura* aura = VoidAuras::CreateVoidAura(nullptr, r);
        GameResources* resources = GameResources::Instance.Get();
        if (!aura) return;
        if (resources) {
            // After the last try the aura stays where it is, close to another or not.
            for (int placements = 1;; ++placements) {
                aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
                if (placements >= MaxPlacements || !TooClose(*aura, r * Aura::RadiusScale)) break;
            }
        }
        auras.emplace_back(aura);
    }

    // Whether a listed aura's centre is closer than the distance to the new one's.
    bool TooClose(const Aura& fresh, float distance) const {
        const glm::vec3 at = fresh.transform().Position();
        for (const engine::Handle<Aura>& handle : auras)
            if (const Aura* other = handle.Get(); other && glm::distance(other->transform().Position(), at) < distance)
                return true;
        return false;
    }

    UpgradeableInt count{"1", {1, 1, 2, 2}};
    UpgradeableInt radius{"2", {2, 3, 3, 4}};  // tenths of a unit
    std::vector<engine::Handle<Aura>> auras;     // opened this round; the generator owns them
};

SOULSHOT_REGISTER(Pact, TheBreachPact);
