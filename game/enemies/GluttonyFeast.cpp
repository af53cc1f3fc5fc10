/*
 * Eats pieces in two ways: EatLeftovers destroys what is left of an enemy's pieces at once, while
 * Step drops short-lived auras on the board and removes them when their time is up. The vectors
 * auras and times are parallel, so an entry must be added to or erased from both together. Both
 * ways end in SpawnEffect and Chomp for the show. Clear empties the bite lists but leaves the bite
 * timer running on.
 */
#include "game/enemies/GluttonyFeast.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/VisualEffect.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/FXManager.h"

GluttonyFeast::Meal GluttonyFeast::EatLeftovers(Enemy& enemy) {
    Meal meal;
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) return meal;
    const std::vector<Piece*> pieces = board->GetPieces(&enemy);
    if (pieces.empty()) return meal;
    // Handles: a listener of one elimination may take another piece of the list off the board first.
    std::vector<engine::Handle<Piece>> plate(pieces.begin(), pieces.end());
    for (const engine::Handle<Piece>& piece : plate) {
        // A piece that went during an earlier elimination is not counted, so the total covers only
        // what this loop destroyed.
        if (!piece) continue;
        if (piece->Parameters && piece->Parameters->IsOrdained()) meal.ordained = true;
        piece->Destroy(PieceEliminationMethod::GLUTTON, PieceEliminationFX::GLUTTONY);
        ++meal.eaten;
    }
    SpawnEffect(MealEffectAt, MealEffectScale, MealEffectTilt);
    Chomp(MealVolume);
    return meal;
}

void GluttonyFeast::Step(bool biting, float deltaTime) {
    const GameBoard* board = GameBoard::Instance.Get();
    if (biting && board && board->BoardState == BoardState::PIECES_MOVING) {
        timer += deltaTime;
        // The excess is dropped rather than carried over, so a long frame brings one bite at most:
        // a timer of 2.3 bites once and restarts from 0.
        if (timer >= BiteInterval) {
            timer = 0.0f;
            Bite();
        }
    }
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Tested before the time is taken off, so a bite lasts until the frame after it reaches
        // zero: 0.3 at 0.125 a frame runs 0.175, 0.05, -0.075 and goes on the next. Removal waits
        // for the second loop because erasing here would shift the indices.
        if (times[i] <= 0.0f) aurasToRemove.push_back(auras[i]);
        times[i] -= deltaTime;
    }
    for (const engine::Handle<Aura>& aura : aurasToRemove) {
        // One that something else destroyed stays listed until the round ends.
        if (!aura) continue;
        const auto at = std::find(auras.begin(), auras.end(), aura);
        if (at == auras.end()) continue;
        // The time goes first: its index is worked out from the iterator, which erasing from auras
        // makes invalid.
        times.erase(times.begin() + (at - auras.begin()));
        auras.erase(at);
        aura->Destroy();
    }
    aurasToRemove.clear();
}

void GluttonyFeast::Clear() {
    for (const engine::Handle<Aura>& aura : auras)
        if (aura) aura->Destroy();
    aurasToRemove.clear();
    times.clear();
    auras.clear();
}

void GluttonyFeast::Bite() {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) return;
    const engine::Handle<Aura> aura = generator->CreateAura(nullptr, BiteRadius, AuraKind::GLUTTON);
    if (!aura) return;
    // The aura is made first and moved afterwards; without resources it stays where the generator
    // put it.
    if (GameResources* resources = GameResources::Instance.Get())
        aura->transform().SetPosition(resources->GetRandomAuraPosition(BiteRadius));
    auras.push_back(aura);
    times.push_back(BiteLife);
    SpawnEffect(aura->transform().Position() + BiteEffectLift, BiteEffectScale, 0.0f);
    Chomp(BiteVolume);
}

void GluttonyFeast::SpawnEffect(const glm::vec3& at, float scale, float tiltDegrees) {
    // The flag is static, so a missing template is reported once for all feasts, not at each bite.
    // The meal or bite itself goes on without the effect.
    if (gluttonyEat.empty() || !engine::Templates::Has(gluttonyEat)) {
        static bool reported = false;
        if (!reported) engine::Log::Warning("The eating effect \"" + gluttonyEat + "\" is not a template; no effect is shown.");
        reported = true;
        return;
    }
    engine::GameObject* effect = engine::Templates::Instantiate(gluttonyEat);
    if (!effect) return;
    engine::Transform& t = effect->transform();
    t.SetPosition(at);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(t.LocalScale() * scale);
    t.SetLocalRotation(glm::angleAxis(glm::radians(tiltDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
    // The effect began when it was made, at the template's place and size: it starts again, without that first
    // burst, where it belongs.
    if (auto* burst = effect->GetComponentInChildren<engine::VisualEffect>()) burst->SetAsset(burst->Asset());
    if (auto* scene = effect->GetScene()) scene->Destroy(effect, EffectLife);
}

void GluttonyFeast::Chomp(float volume) {
    FXManager* fx = FXManager::Instance.Get();
    if (!fx) return;
    fx->PlaySFX("GluttonyChomp", volume, std::nullopt, true, true, 1.0f);
    fx->PlaySFX("GluttonyEat", volume, std::nullopt, true, true, 1.0f);
}
