/*
 * Turns key presses into calls on the board's generator, polled once per frame. While F9 is down,
 * a second key picks what to place: two tables map keys to aura kinds and obstacle names, and the
 * remaining keys have their own branches. Each such branch sets heldWithAnother, which a fresh F9
 * press clears, so that letting go of F9 runs the default set only if no second key was used.
 * Nothing happens without a board, its generator and the resources.
 */
#include "game/debug/GeneratorDebugKey.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/board/Aura.h"
#include "game/board/Bolt.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/Pentagram.h"
#include "game/board/Trail.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"

namespace {

constexpr float kBurstStrength = 1.0f;  // as a strong pact burst
constexpr float kAuraRadius = 4.0f;     // tenths of a unit, the ritual aura's size

struct KindKey {
    engine::KeyCode key;
    AuraKind kind;
};

// The A key walks this same table, so a kind added here gets both its own key and a place in the
// full set.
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

// The radius serves twice: it sizes the aura and is handed to the position search, so that the
// spot is chosen for that size. If no aura comes back, nothing is moved.
void PlaceAura(GameBoardGenerator& generator, GameResources& resources, AuraKind kind, float radius) {
    if (Aura* aura = generator.CreateAura(nullptr, radius, kind).Get())
        aura->transform().SetPosition(resources.GetRandomAuraPosition(radius));
}

// The first piece on the board, if any.
Piece* FirstPiece(const GameBoard& board) {
    // Empty handles are passed over, so the result is the first piece that still exists, or null.
    for (const auto& piece : board.PiecesOnBoard)
        if (piece) return piece.Get();
    return nullptr;
}

// On the first piece on the board, so that the chain has somewhere to go; the centre on an empty board.
glm::vec3 PulseStart(const GameBoard& board) {
    Piece* piece = FirstPiece(board);
    return piece ? piece->transform().Position() : glm::vec3(0.0f);
}

struct ObstacleKey {
    engine::KeyCode key;
    const char* name;  // under the generator's board-object folder
};

constexpr std::array<ObstacleKey, 3> kObstacleKeys = {{
    {engine::KeyCode::F, "BrimstoneFragment"},
    {engine::KeyCode::U, "Pustule"},
    {engine::KeyCode::S, "SaltPillar"},
}};

// The Opus comes first, then the first piece on the board; with neither there is nothing to follow
// and no trail is made.
void StartTrail(const GameBoard& board) {
    Piece* piece = nullptr;
    if (engine::GameObject* opus = Piece::Opus.Get()) piece = opus->GetComponent<Piece>();
    if (!piece) piece = FirstPiece(board);
    if (!piece) return;
    if (engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Trail"))
        if (auto* trail = go->GetComponent<Trail>()) trail->Init(piece, GeneratorDebugKey::TrailRadius, "Debug");
}

}  // namespace

void GeneratorDebugKey::Update() {
    auto* board = GameBoard::Instance.Get();
    auto* generator = board ? board->Generator.Get() : nullptr;
    auto* resources = GameResources::Instance.Get();
    if (!generator || !resources) return;

    // Cleared before the held keys are read, so a second key going down in the same frame as F9
    // still counts.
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
        for (const ObstacleKey& k : kObstacleKeys) {
            if (!engine::Input::GetKeyDown(k.key)) continue;
            heldWithAnother = true;
            // The quaternion takes w first, so 1, 0, 0, 0 means no rotation.
            generator->CreateBoardObject(k.name, resources->GetRandomAuraPosition(ObstacleRoom), glm::quat(1, 0, 0, 0));
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::G)) {
            heldWithAnother = true;
            if (auto* pentagram = generator->CreateBoardObject<Pentagram>("Pentagram", glm::vec3(0.0f), glm::quat(1, 0, 0, 0)))
                pentagram->ActivateRandomSections();
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::T)) {
            heldWithAnother = true;
            StartTrail(*board);
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::P)) {
            heldWithAnother = true;
            generator->CreatePulse(PulseStart(*board), PulseRadius, nullptr, 1.0f);
        }
    }
    // F9 with B, for example, fires the volley when B goes down and leaves nothing for the
    // release.
    if (!engine::Input::GetKeyUp(engine::KeyCode::F9) || heldWithAnother) return;
    generator->CreateBurst(glm::vec3(0.0f), kBurstStrength, nullptr, 0.0f, nullptr);
    generator->Summon(0, 3, {SummonSource::PLAYER}, 0.0f, std::nullopt, 1);
    PlaceAura(*generator, *resources, AuraKind::PLAIN, kAuraRadius);
}
