#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/modifiers/Debuff.h"
#include "game/presentation/FXManager.h"

// While pieces move, a glutton aura snaps at a random spot every second and is gone a moment later.
class MidnightSnackDebuff : public Debuff {
public:
    static constexpr float BiteInterval = 1.0f;  // seconds of movement between bites
    static constexpr float BiteLife = 0.3f;      // seconds a bite stays (and one frame more)
    static constexpr float AuraRadius = 3.0f;    // tenths of a unit
    static constexpr float Volume = 0.5f;

    std::vector<engine::Handle<Aura>> auras;
    std::vector<float> times;  // seconds left to the aura at the same index
    float timer = 0.0f;        // seconds of movement since the last bite

    void RegisterDebuff(Owner* owner) override {
        Debuff::RegisterDebuff(owner);
        Listen(EventManager::TurnEnded, this, &MidnightSnackDebuff::TurnEnded);
    }

    void Tick() override {
        const float dt = engine::Time::DeltaTime();
        GameBoard* board = GameBoard::Instance.Get();
        if (board && board->BoardState == BoardState::PIECES_MOVING) {
            timer += dt;
            if (timer >= BiteInterval) {
                timer = 0.0f;
                Bite(*board);
            }
        }
        std::vector<engine::Handle<Aura>> marked;
        for (std::size_t i = 0; i < times.size(); ++i) {
            if (times[i] <= 0.0f) marked.push_back(auras[i]);
            times[i] -= dt;
        }
        for (const auto& handle : marked) {
            Aura* aura = handle.Get();
            if (!aura) continue;
            for (std::size_t i = 0; i < auras.size(); ++i)
                if (auras[i] == handle) {
                    auras.erase(auras.begin() + std::ptrdiff_t(i));
                    times.erase(times.begin() + std::ptrdiff_t(i));
                    break;
                }
            aura->Destroy();
        }
    }

    void TurnEnded(TurnArgs& args) {
        // Bites still on the board are left to the round's clean-up.
        if (IsPlayersLastTurnEnd(args)) UnregisterDebuff();
    }

private:
    void Bite(GameBoard& board) {
        GameBoardGenerator* generator = board.Generator.Get();
        GameResources* resources = GameResources::Instance.Get();
        if (!generator || !resources) return;
        Aura* aura = generator->CreateAura(nullptr, AuraRadius, AuraKind::GLUTTON).Get();
        if (!aura) return;
        aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
        auras.emplace_back(aura);
        times.push_back(BiteLife);
        if (FXManager* fx = FXManager::Instance.Get()) {
            fx->PlaySFX("GluttonyChomp", Volume, std::nullopt, true, true, 1.0f);
            fx->PlaySFX("GluttonyEat", Volume, std::nullopt, true, true, 1.0f);
        }
    }
};

SOULSHOT_REGISTER(Debuff, MidnightSnackDebuff);
