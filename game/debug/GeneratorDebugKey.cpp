#include "game/debug/GeneratorDebugKey.h"

#include <optional>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"

namespace {
constexpr float kBurstStrength = 1.0f;  // as a strong pact burst
constexpr float kAuraRadius = 4.0f;     // tenths of a unit, the ritual aura's size
}  // namespace

void GeneratorDebugKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::F9)) return;
    auto* board = GameBoard::Instance.Get();
    auto* generator = board ? board->Generator.Get() : nullptr;
    auto* resources = GameResources::Instance.Get();
    if (!generator || !resources) return;
    generator->CreateBurst(glm::vec3(0.0f), kBurstStrength, nullptr, 0.0f, nullptr);
    generator->Summon(0, 3, {SummonSource::PLAYER}, 0.0f, std::nullopt, 1);
    if (Aura* aura = generator->CreateAura(nullptr, kAuraRadius).Get())
        aura->transform().SetPosition(resources->GetRandomAuraPosition(kAuraRadius));
}
