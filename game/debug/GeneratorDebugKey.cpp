#include "game/debug/GeneratorDebugKey.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/board/Aura.h"
#include "game/board/Bolt.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"

namespace {

constexpr float kBurstStrength = 1.0f;  // as a strong pact burst
constexpr float kAuraRadius = 4.0f;     // tenths of a unit, the ritual aura's size

struct KindKey {
    engine::KeyCode key;
    AuraKind kind;
};

constexpr std::array<KindKey, 10> kKindKeys = {{
    {engine::KeyCode::ALPHA1, AuraKind::VOID},
    {engine::KeyCode::ALPHA2, AuraKind::PORTAL},
    {engine::KeyCode::ALPHA3, AuraKind::VISCOUS},
    {engine::KeyCode::ALPHA4, AuraKind::CENSORSHIP},
    {engine::KeyCode::ALPHA5, AuraKind::PRIDE},
    {engine::KeyCode::ALPHA6, AuraKind::REDIRECTION},
    {engine::KeyCode::ALPHA7, AuraKind::GLUTTON},
    {engine::KeyCode::ALPHA8, AuraKind::GLUTTON_REPOSITION},
    {engine::KeyCode::ALPHA9, AuraKind::SIREN},
    {engine::KeyCode::ALPHA0, AuraKind::ZAP},
}};

void PlaceAura(GameBoardGenerator& generator, GameResources& resources, AuraKind kind, float radius) {
    if (Aura* aura = generator.CreateAura(nullptr, radius, kind).Get())
        aura->transform().SetPosition(resources.GetRandomAuraPosition(radius));
}

// On the first piece on the board, so that the chain has somewhere to go; the centre on an empty board.
glm::vec3 PulseStart(const GameBoard& board) {
    for (const auto& piece : board.PiecesOnBoard)
        if (piece) return piece->transform().Position();
    return glm::vec3(0.0f);
}

}  // namespace

void GeneratorDebugKey::Update() {
    auto* board = GameBoard::Instance.Get();
    auto* generator = board ? board->Generator.Get() : nullptr;
    auto* resources = GameResources::Instance.Get();
    if (!generator || !resources) return;

    if (engine::Input::GetKeyDown(engine::KeyCode::F9)) heldWithAnother = false;
    if (engine::Input::GetKey(engine::KeyCode::F9)) {
        for (const KindKey& k : kKindKeys) {
            if (!engine::Input::GetKeyDown(k.key)) continue;
            heldWithAnother = true;
            PlaceAura(*generator, *resources, k.kind, KindAuraRadius);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::A)) {
            heldWithAnother = true;
            for (const KindKey& k : kKindKeys) PlaceAura(*generator, *resources, k.kind, KindAuraRadius);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::B)) {
            heldWithAnother = true;
            // Free spots and random headings for every bolt.
            generator->CreateBolt(VolleySize, {}, {}, {BoltSource::PLAYER}, BoltSpeed, BoltStrength, nullptr);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
            heldWithAnother = true;
            generator->CreatePulse(PulseStart(*board), PulseRadius, nullptr, 1.0f);
        }
    }
    if (!engine::Input::GetKeyUp(engine::KeyCode::F9) || heldWithAnother) return;
    generator->CreateBurst(glm::vec3(0.0f), kBurstStrength, nullptr, 0.0f, nullptr);
    generator->Summon(0, 3, {SummonSource::PLAYER}, 0.0f, std::nullopt, 1);
    PlaceAura(*generator, *resources, AuraKind::PLAIN, kAuraRadius);
}
