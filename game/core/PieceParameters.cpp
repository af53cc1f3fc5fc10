/*
 * Holds a piece's rule state: its status charges, its resistance and its fire. Changes to charges
 * go through AddStatusInstance, which lets listeners adjust the request and then applies the
 * effect to the body, layer or visuals. Fire starts in Ignite and is driven by Tick, which
 * Piece::Update calls every frame and which fires Burn and Flare on their timers. The piece is
 * held by handle and can be gone, so it is tested before use.
 */
#include "game/core/PieceParameters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/VisualEffect.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"

namespace {
constexpr float kTinySpeed = 0.00001f;  // units/s: below this a piece has no direction

void SetEffectRate(const engine::Handle<engine::VisualEffect>& effect, const char* property, bool on) {
    if (engine::VisualEffect* e = effect.Get()) e->SetFloat(property, on ? 1.0f : 0.0f);
}
}  // namespace

PieceParameters::PieceParameters(Piece* piece) : p(piece) {
    baseInternalResistance = 1.0f;
    // Every status starts with an entry of zero charges. The loop relies on the enum values
    // running without gaps from VISCOUS to SANGUINE, so a status added outside that range gets no
    // entry, and Charges then reports 0 for it.
    for (int s = int(PieceStatus::VISCOUS); s <= int(PieceStatus::SANGUINE); ++s) StatusInstances[PieceStatus(s)] = 0;
    Resistance = 1.0f;
    EventManager::TurnEnded.Subscribe(this, &PieceParameters::TurnEnded);
}

PieceParameters::~PieceParameters() { EventManager::TurnEnded.Unsubscribe(this, &PieceParameters::TurnEnded); }

int PieceParameters::Charges(PieceStatus status) const {
    auto it = StatusInstances.find(status);
    return it == StatusInstances.end() ? 0 : it->second;
}

void PieceParameters::RecalculateResistance() {
    float product = 1.0f;
    for (float m : ResistanceMultipliers) product *= m;
    float sum = baseInternalResistance;
    for (float a : ResistanceAddends) sum += a;
    Resistance = product * sum;
    ResistanceArgs args;
    args.Piece = p;
    args.Resistance = Resistance;
    EventManager::PieceResistanceChanged.Raise(args);
}

void PieceParameters::AddStatusInstance(PieceStatus status, int charges) {
    PieceStatusChangeRequestArgs request;
    request.Piece = p;
    request.Status = status;
    request.Charges = charges;
    EventManager::PieceStatusChangeRequest.Raise(request);

    // Listeners may have replaced the status or the charges, so the count is taken from the
    // request. It never drops below zero: 1 charge and a request of -3 leave 0.
    int previous = Charges(request.Status);
    int& count = StatusInstances[request.Status];
    count = std::max(0, previous + request.Charges);

    PieceStatusChangedArgs changed;
    changed.Piece = p;
    changed.Status = status;
    changed.Charges = charges;
    changed.PreviousCharges = previous;
    EventManager::PieceStatusChanged.Raise(changed);

    Piece* piece = p.Get();
    // The rule of the status asked for, tested against the count after the change.
    switch (status) {
        case PieceStatus::VISCOUS: {
            int n = Charges(PieceStatus::VISCOUS);
            if (n == 1) {
                ResistanceMultipliers.push_back(ViscousMultiplier);
            } else if (n == 0) {
                // The exact float comparison works because the very same constant was pushed. One
                // entry at most is removed, so reaching zero without ever having been viscous
                // changes nothing.
                auto it = std::find(ResistanceMultipliers.begin(), ResistanceMultipliers.end(), ViscousMultiplier);
                if (it != ResistanceMultipliers.end()) ResistanceMultipliers.erase(it);
            } else {
                break;
            }
            RecalculateResistance();
            break;
        }
        case PieceStatus::FROZEN: {
            bool frozen = Charges(PieceStatus::FROZEN) > 0;
            if (piece && piece->RB)
                piece->RB->SetConstraints(frozen ? engine::RigidbodyConstraints::FREEZE_ALL
                                                 : engine::RigidbodyConstraints::NONE);
            if (piece) SetEffectRate(piece->frozenEffect, "_RateScale", frozen);
            break;
        }
        case PieceStatus::FEVERISH: {
            // The push is given only when the count stands at exactly 1 after the change. It adds
            // speed along the current direction, so a resting piece gets none.
            if (Charges(PieceStatus::FEVERISH) != 1 || !piece || !piece->RB) break;
            glm::vec3 v = piece->RB->Velocity();
            float s = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            if (s > kTinySpeed) piece->RB->SetVelocity(v / s * (s + FeverishSpeedGain));
            break;
        }
        case PieceStatus::ETHEREAL: {
            bool ethereal = Charges(PieceStatus::ETHEREAL) > 0;
            if (piece && piece->Collider) {
                int layer = engine::Layers::NameToLayer(ethereal ? "Ethereal" : "Piece");
                // A negative layer number means the lookup gave nothing usable, and the object
                // then stays on its present layer.
                if (layer >= 0) piece->Collider->gameObject()->layer = layer;
            }
            if (piece) SetEffectRate(piece->etherealEffect, "_RateScale", ethereal);
            break;
        }
        case PieceStatus::ORDAINED:
            if (piece) SetEffectRate(piece->incinerateEffect, "RateScale", IsOrdained());
            break;
        case PieceStatus::MELANCHOLY:
        case PieceStatus::SANGUINE:
            break;
    }
}

// Sets the piece on fire, or restarts the fire with new values and both timers at zero if it
// already burns. Pieces without DiesOffBoard are left alone, and no event is raised for them.
void PieceParameters::Ignite(float burnTime, float flareTime, float spreadRange) {
    if (!DiesOffBoard) return;
    IgniteArgs args;
    args.Piece = p;
    args.BurnTime = burnTime;
    args.FlareTime = flareTime;
    args.SpreadRange = spreadRange;
    args.SoulGain = IgniteSoulGain;
    EventManager::PieceIgnited.Raise(args);
    for (float m : args.BurnTimeMultipliers) args.BurnTime *= m;
    // The flare follows the burn; the flare time asked for has no further effect.
    args.FlareTime = 3.0f * args.BurnTime;
    igniteArgs = std::move(args);
    burnTimer = 0.0f;
    flareTimer = 0.0f;
    IsIgnited = true;
}

void PieceParameters::Tick() {
    if (!IsIgnited) return;
    burnTimer += engine::Time::DeltaTime();
    flareTimer += engine::Time::DeltaTime();
    // The timers restart from zero instead of carrying the excess over, so a long frame causes one
    // burn at most and the rhythm drifts slightly with the frame rate.
    if (burnTimer >= igniteArgs.BurnTime) {
        burnTimer = 0.0f;
        Burn();
    }
    if (flareTimer >= igniteArgs.FlareTime) {
        flareTimer = 0.0f;
        Flare();
    }
}

void PieceParameters::Burn() {
    BurnArgs args;
    args.Piece = p;
    args.SoulGain = igniteArgs.SoulGain;
    EventManager::PieceBurned.Raise(args);
    Piece* piece = p.Get();
    // Stays empty when the piece is gone; the souls are still paid, only without a position.
    std::optional<glm::vec3> at;
    if (Piece* shown = args.Piece.Get()) at = shown->transform().Position();
    if (PointManager* points = PointManager::Instance.Get()) points->AddSouls(float(args.SoulGain), at);
    EffectPlayer::QueueSFX("Burn");
    if (piece) EffectPlayer::SpawnVFX("IgniteBurn", piece->transform().Position(), 1.0f, false);
}

void PieceParameters::Flare() {
    // Taken before the raise: a listener may sacrifice the piece, and its flare still spreads from where it stood
    // (its object is gone from the scene but not yet freed within this frame).
    Piece* self = p.Get();
    const glm::vec3 here = self ? self->transform().Position() : glm::vec3(0.0f);
    FlareArgs args;
    args.Piece = p;
    args.SpreadRange = igniteArgs.SpreadRange;
    EventManager::PieceFlared.Raise(args);
    EffectPlayer::QueueSFX("Flare");
    if (self) EffectPlayer::SpawnVFX("IgniteFlare", here, args.SpreadRange / 2.5f, false);

    // Raised at the end even when nothing caught fire, so listeners must expect an empty list.
    PostFlareArgs post;
    GameBoard* board = GameBoard::Instance.Get();
    Enemy* enemy = Enemy::Instance.Get();
    if (self && board && enemy) {
        float r = args.SpreadRange * FlareRangeScale;
        int pieceLayer = GameResources::Instance ? GameResources::Instance->PieceLayer : -1;
        for (Piece* other : board->GetPieces(enemy)) {
            // Burning pieces are passed over, so neighbours cannot keep restarting each other's
            // timers.
            if (other == self || !other->Parameters || other->Parameters->IsIgnited) continue;
            if (other->gameObject()->layer == pieceLayer) continue;
            if (glm::length(other->transform().Position() - here) <= r) {
                // The neighbour burns with the default values, not with those of the fire that
                // reached it.
                other->Parameters->Ignite(DefaultBurnTime, DefaultFlareTime, DefaultSpreadRange);
                post.FlaredPieces.push_back(other);
            }
        }
    }
    EventManager::PostPieceFlared.Raise(post);
}

// Called by Piece::Destroy once an elimination is certain. It stops the fire and the turn listener
// but frees nothing, so the owner and the other data can still be read by PostEliminated's
// listeners.
void PieceParameters::Destroy() {
    IsIgnited = false;
    EventManager::TurnEnded.Unsubscribe(this, &PieceParameters::TurnEnded);
}

// A fire lasts until the turn ends at the latest; its timers are reset by the next Ignite.
void PieceParameters::TurnEnded(TurnArgs&) { IsIgnited = false; }

// Gives the body and the look of a frozen piece without adding a charge. A later FROZEN change
// that leaves the count at zero therefore undoes it.
void PieceParameters::Freeze() {
    Piece* piece = p.Get();
    if (!piece) return;
    if (piece->RB) piece->RB->SetConstraints(engine::RigidbodyConstraints::FREEZE_ALL);
    SetEffectRate(piece->frozenEffect, "_RateScale", true);
}

// Like Freeze, this adds no charge, so Charges(ETHEREAL) does not show it.
void PieceParameters::Ethereal() {
    Piece* piece = p.Get();
    if (!piece) return;
    if (piece->Collider) {
        int layer = engine::Layers::NameToLayer("Ethereal");
        if (layer >= 0) piece->Collider->gameObject()->layer = layer;
    }
    SetEffectRate(piece->etherealEffect, "_RateScale", true);
}
