/*
 * Carries a disc through its life: Init gives it its rule data and puts it on the board, Update
 * and FixedUpdate judge and slow its motion, the collision callbacks record hits and steer
 * rebounds, and Destroy takes it out of play. Parameters and TurnData are null until Init has run,
 * so most methods test them first. Events are raised in the middle of several methods, and their
 * listeners can alter the arguments, cancel an elimination or destroy the object; that is why
 * state is read again after a raise.
 */
#include "game/core/Piece.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnvyEnemy.h"
#include "game/enemies/TheFulfilledEnemy.h"
#include "game/presentation/CameraShake.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilManager.h"
#include "game/presentation/FXManager.h"

namespace {

constexpr float kTinyLength = 0.00001f;  // units (or units/s): below this a vector has no direction

// Returns zero instead of dividing by a vanishing length, so callers can pass a resting velocity
// or a missing normal without getting NaN.
glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length <= kTinyLength ? glm::vec3(0.0f) : v / length;
}

// Turns a horizontal vector by degrees about the vertical axis (clockwise seen from above, as +z forward and +x
// right make it).
glm::vec3 TurnAboutVertical(const glm::vec3& v, float degrees) {
    // For example, (0, 0, 1) turned by 90 degrees has c = 0 and s = 1 and becomes (1, 0, 0):
    // forward turns to the right.
    float a = glm::radians(degrees);
    float c = std::cos(a), s = std::sin(a);
    return glm::vec3(v.x * c + v.z * s, v.y, -v.x * s + v.z * c);
}

float Clamp(float v, float lo, float hi) { return std::min(hi, std::max(lo, v)); }

// The enemies whose pieces are capped like the player's and mark what they touch ENVY.
bool IsEnvyOwner(const Owner* owner) { return Enemy::Is<EnvyEnemy>(owner) || Enemy::Is<TheFulfilledEnemy>(owner); }

}  // namespace

void Piece::Awake() {
    RB = GetComponent<engine::Rigidbody>();
    Collider = gameObject()->GetComponentInChildren<engine::Collider>(true);
    // The number is random and not checked against other pieces, so two pieces can share a name;
    // it serves for messages, not as a key.
    gameObject()->name = "Piece" + std::to_string(engine::Random::Instance().Range(111, 999));
}

// Takes ownership of the parameters. Both data objects are in place before PieceSpawned is raised,
// so listeners can use them, and the board receives the piece only after those listeners have run.
void Piece::Init(std::unique_ptr<PieceParameters> parameters) {
    Parameters = std::move(parameters);
    TurnData = std::make_unique<PieceTurnData>();
    if (Parameters && Parameters->Opus) Opus = gameObject();
    glm::vec3 origin(0.0f);
    if (GameBoard* board = GameBoard::Instance.Get()) origin = board->transform().Position();
    // The body takes the moved transform up at the next step, after the caller has put the piece where it belongs.
    transform().SetPosition(origin + glm::vec3(0.0f, SpawnHeight, 0.0f));
    EventManager::PieceSpawned.Raise(*this);
    if (GameBoard* board = GameBoard::Instance.Get()) board->AddPiece(this);
}

void Piece::Update() {
    if (!Parameters) return;
    bool moving = false;
    if (RB) {
        glm::vec3 v = RB->Velocity();
        float squared = v.x * v.x + v.y * v.y + v.z * v.z;
        // The comparison is between squares, so the limit of 0.01 means a speed of 0.1 units/s.
        moving = double(squared) > double(MovingSpeedSquared);
        // A piece that fell off the table would fall for ever and hold the turn open: it is out of play.
        if (transform().Position().y < FloorHeight) {
            // The velocity was read before the body is stopped, so the flag is cleared by hand to
            // make the piece count as stationary in this same frame.
            moving = false;
            if (!RB->IsKinematic()) {
                RB->SetVelocity(glm::vec3(0.0f));
                RB->SetIsKinematic(true);
            }
        }
    }
    Parameters->PieceState = moving ? PieceState::MOVING : PieceState::STATIONARY;
    // A contact that is still open marks the piece as hit in every frame it moves, not only in the
    // frame the contact began.
    if (collisionCounts >= 1 && moving && TurnData) TurnData->HitThisTurn = true;
    Parameters->Tick();
    ApplySpeedCap();
}

// The cap is read from a curve over the active turn time divided by 20, so 5 seconds into it the
// curve is evaluated at 0.25. Update calls this each frame, which lets the cap follow the curve.
// Pieces of other owners return early, and their body's limit is left as it is.
void Piece::ApplySpeedCap() {
    if (!RB || !Parameters || !GameResources::Instance) return;
    Owner* owner = Parameters->Owner.Get();
    Player* player = Player::Instance.Get();
    // The owner is tested for null first, because otherwise an unowned piece would match a missing
    // player.
    bool capped = (owner && owner == static_cast<Owner*>(player)) || IsEnvyOwner(owner);
    if (!capped || !player) return;
    RB->SetMaxLinearSpeed(GameResources::Instance->DevilsMist.Evaluate(player->ActiveTurnTime / 20.0f));
}

void Piece::FixedUpdate() {
    if (!RB || RB->IsKinematic() || !Parameters) return;
    glm::vec3 v = RB->Velocity();
    float s = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    float step = Parameters->Resistance * engine::Time::FixedDeltaTime();
    glm::vec3 next;
    // Resistance is a constant deceleration, not a share of the speed. With resistance 1 and a
    // step of 0.02 s, a speed of 0.5 drops to 0.48, while 0.015 becomes zero; without this branch
    // the subtraction would go negative and reverse the piece.
    if (step >= 0.0f && s <= step) {
        next = glm::vec3(0.0f);
    } else if (s <= kTinyLength) {
        // A negative resistance pushes along the current direction; a piece at rest has none.
        next = v;
    } else {
        next = v / s * (s - step);
    }
    RB->SetVelocity(next);
    // HitWall needs this value, because by the time a collision is reported the body's own
    // velocity has already been changed by the bounce.
    speed = std::sqrt(next.x * next.x + next.y * next.y + next.z * next.z);
}

void Piece::OnCollisionEnter(const engine::Collision& collision) {
    Game* game = Game::Instance.Get();
    if (!game || !game->TurnActive || !Parameters || !TurnData) return;
    engine::GameObject* other = collision.gameObject.Get();
    if (!other) return;
    // The piece test looks up through the parents, so hitting a child object of a piece counts as
    // hitting that piece. Anything that is neither a piece nor tagged as a wall is ignored.
    if (Piece* otherPiece = other->GetComponentInParent<Piece>()) {
        HitPiece(*otherPiece, collision);
    } else if (other->CompareTag("Wall")) {
        HitWall(*other, collision);
    }
}

void Piece::HitPiece(Piece& other, const engine::Collision& collision) {
    collisionCounts += 1;
    PieceHitArgs args;
    args.Piece = this;
    args.PieceHit = &other;
    args.Collision = &collision;
    EventManager::PieceHit.Raise(args);
    // The listeners of PieceHit have just run, so the data are tested again before anything is
    // recorded.
    if (!TurnData || !Parameters) return;
    // A piece without parameters counts as having no owner, which makes it an enemy hit for any
    // piece that has one.
    Owner* otherOwner = other.Parameters ? other.Parameters->Owner.Get() : nullptr;
    if (otherOwner == Parameters->Owner.Get()) TurnData->HitAlliedPiece = true;
    else TurnData->HitEnemyPiece = true;
    TurnData->AffectedByBurst = false;
    if (other.TurnData) other.TurnData->HitThisTurn = true;
    TurnData->HitThisTurn = true;
    // The Opus takes precedence over Envy when both apply. A contact with neither leaves the last
    // contact method as it was, so an earlier mark survives later ordinary hits.
    if (other.Parameters && other.Parameters->Opus) {
        TurnData->LastContactMethod = PieceContactMethod::OPUS;
    } else if (Enemy* enemy = Enemy::Instance.Get();
               enemy && otherOwner == static_cast<Owner*>(enemy) && IsEnvyOwner(enemy)) {
        TurnData->LastContactMethod = PieceContactMethod::ENVY;
    }
    TurnData->HitPieces.push_back(&other);
    // Volume grows with speed between two limits: 3 units/s gives 0.6, anything below 2.25 gives
    // 0.45 and anything above 5 gives full volume.
    float volume = RB ? Clamp(glm::length(RB->Velocity()) / 5.0f, 0.45f, 1.0f) : 0.45f;
    FXManager::QueueSFX("PieceHit" + std::to_string(engine::Random::Instance().Range(1, 4)), volume);
}

void Piece::HitWall(engine::GameObject& wall, const engine::Collision& collision) {
    if (!RB) return;
    // Contacts are read after the solver, so the velocity already shows the engine's own bounce.
    glm::vec3 d = NormalizedOrZero(RB->Velocity());
    // Only the horizontal part of the first contact's normal is used. With no contacts, or a
    // purely vertical normal, it stays zero and the random turn below adds nothing to the
    // direction.
    glm::vec3 n(0.0f);
    if (!collision.contacts.empty()) {
        n = collision.contacts.front().normal;
        n.y = 0.0f;
        n = NormalizedOrZero(n);
    }
    // Walls on this layer rebound unpredictably: the normal is turned by up to 45 degrees either
    // way and 0.75 of it is added. With direction (0.6, 0, 0.8), normal (1, 0, 0) and a turn of 0,
    // the sum (1.35, 0, 0.8) normalises to about (0.86, 0, 0.51), pulled towards the normal.
    if (GameResources::Instance && wall.layer == GameResources::Instance->WallLayer) {
        int a = engine::Random::Instance().Range(-45, 45);
        d = d + WallDeflection * TurnAboutVertical(n, float(a));
    }
    d = NormalizedOrZero(d);
    WallHitArgs args;
    args.Wall = &wall;
    args.Piece = this;
    args.NewVelocity = d * speed;  // the piece keeps the speed it had before the impact
    args.Normal = n;
    args.PlaySFX = true;
    // Listeners work on the same arguments, so the velocity and the sound flag are read back from
    // them afterwards instead of from the local values.
    EventManager::WallHit.Raise(args);
    if (!RB) return;
    // A listener's non-finite velocity (a push from a zero distance) is refused by the body, which keeps the bounce.
    RB->SetVelocity(args.NewVelocity);
    if (CameraShake* shake = CameraShake::Instance.Get()) shake->Shake(0.05f, 0.005f);
    float newSpeed = glm::length(args.NewVelocity);
    if (Parameters && Parameters->Opus) {
        if (engine::VisualEffect* fx = FXManager::SpawnVFX("PieceHitWall", transform().Position(), 1.0f, false)) {
            // A zero normal gives no direction to look along, so the effect then keeps the
            // rotation it was spawned with.
            if (glm::dot(n, n) > 0.0f) fx->transform().SetRotation(engine::LookRotation(-n));
            // A rebound at 2 units/s gives 0.5; the lower limit holds below 1.5 units/s and the
            // upper one from 4 upwards.
            fx->SetFloat("Intensity", Clamp(0.25f * newSpeed, 0.375f, 1.0f));
        }
    }
    Player* player = Player::Instance.Get();
    if (player && Parameters && Parameters->Owner.Get() == static_cast<Owner*>(player) && args.PlaySFX)
        FXManager::QueueSFX("PieceHitPeg2", Clamp(newSpeed / 5.0f, 0.45f, 1.0f), true, true, 1.0f);
}

void Piece::OnCollisionExit(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (other && other->GetComponentInParent<Piece>()) collisionCounts -= 1;
}

void Piece::OnDisable() {
    Player* player = Player::Instance.Get();
    if (player && Parameters && Parameters->Owner.Get() == static_cast<Owner*>(player))
        FXManager::SpawnVFX("SpawnIn", transform().Position(), 1.0f, true);
}

// Shows the aim: the strength becomes the plane's length along its z axis, and the direction is
// flattened onto the board. Without a board the world's vertical is used.
void Piece::SetFiringPlane(float strength, const glm::vec3& dir) {
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (GameBoard* board = GameBoard::Instance.Get()) up = board->transform().Up();
    glm::vec3 projected = dir;
    float upSquared = glm::dot(up, up);
    // Removes the part of the direction along the board's up vector, so with up (0, 1, 0) the
    // direction (1, 1, 0) becomes (1, 0, 0). Dividing by the squared length keeps this right for
    // an up vector that is not of unit length.
    if (upSquared >= std::numeric_limits<float>::min()) projected = dir - up * (glm::dot(dir, up) / upSquared);
    engine::GameObject* plane = firingPlaneObj.Get();
    if (!plane) return;
    plane->transform().SetLocalScale(glm::vec3(0.4f, 0.1f, strength));
    // An aim straight along the up vector leaves nothing after flattening, so the previous
    // rotation is kept while the length still changes.
    if (glm::dot(projected, projected) >= 1e-10f) plane->transform().SetRotation(engine::LookRotation(projected, up));
}

void Piece::SetFired() {
    if (TurnData) {
        TurnData->FiredThisTurn = true;
        TurnData->FiredEver = true;
    }
    if (FXManager* fx = FXManager::Instance.Get())
        fx->ExecuteSFX("PieceFire" + std::to_string(engine::Random::Instance().Range(1, 5)), 0.75f, std::nullopt,
                       false, false, 1.0f);
    if (trailEffect) trailEffect->SetActive(true);
    if (pieceMesh && mainMaterial) pieceMesh->material = mainMaterial;
    if (firingPlaneObj) firingPlaneObj->SetActive(false);
}

void Piece::SetHighlighted(bool on) {
    if (highlight) highlight->SetEnabled(on);
}

// The copied handles still point at the source's objects until RemapReferences redirects them to
// the copy's. RB and Collider are left out because Awake looks them up, and the rule data are left
// out because they belong to one piece only. A new template setting must be added here, and also
// to RemapReferences if it is a handle.
std::unique_ptr<engine::Component> Piece::Clone() const {
    auto copy = std::make_unique<Piece>();
    copy->firingPlaneObj = firingPlaneObj;
    copy->pieceMesh = pieceMesh;
    copy->highlight = highlight;
    copy->mainMaterial = mainMaterial;
    copy->frozenEffect = frozenEffect;
    copy->etherealEffect = etherealEffect;
    copy->incinerateEffect = incinerateEffect;
    copy->trailEffect = trailEffect;
    copy->templatePath = templatePath;
    return copy;
}

void Piece::RemapReferences(const engine::CloneMap& copies) {
    firingPlaneObj = copies.Remap(firingPlaneObj);
    pieceMesh = copies.Remap(pieceMesh);
    highlight = copies.Remap(highlight);
    frozenEffect = copies.Remap(frozenEffect);
    etherealEffect = copies.Remap(etherealEffect);
    incinerateEffect = copies.Remap(incinerateEffect);
    trailEffect = copies.Remap(trailEffect);
}

// Makes a second piece with the same owner and the same kinds of sigil, or returns null without a
// scene or parameters. Status charges and resistance changes are not carried over, as the copy
// gets fresh parameters. Init lifts the copy above the board's origin, so the caller still has to
// place it.
Piece* Piece::Duplicate() {
    engine::Scene* scene = GetScene();
    if (!scene || !Parameters) return nullptr;
    engine::GameObject* copyObject = scene->Instantiate(*gameObject(), transform().Parent());
    Piece* copy = copyObject ? copyObject->GetComponent<Piece>() : nullptr;
    if (!copy) {
        engine::Log::Error("Piece::Duplicate: the copy of " + gameObject()->name + " carries no piece.");
        if (copyObject) scene->Destroy(copyObject);
        return nullptr;
    }
    auto parameters = std::make_unique<PieceParameters>(copy);
    parameters->ConstrainedQuadrant = BoardQuadrant::ANY;
    parameters->Owner = Parameters->Owner;
    parameters->PieceState = PieceState::STATIONARY;
    copy->Init(std::move(parameters));
    if (SigilManager* sigils = SigilManager::Instance.Get()) {
        for (Sigil* sigil : sigils->GetPieceSigils(*this)) {
            // The copy gets sigils of its own, because each one is registered on a single piece.
            // Only a sigil the manager has kept is registered.
            std::unique_ptr<Sigil> made = engine::ClassRegistry<Sigil>::CreateLike(*sigil);
            if (Sigil* kept = sigils->Keep(std::move(made))) kept->RegisterSigil(*copy);
        }
    }
    if (RB) RB->SetIsKinematic(false);
    if (Collider) Collider->SetEnabled(true);
    return copy;
}

// Runs an elimination in a fixed order: listeners may change or cancel it, then sigils, parameters
// and board let go of the piece, then PostEliminated is raised, and last the object flies off or
// is destroyed with an effect. A cancelled call leaves the piece untouched, so it can be
// eliminated later.
void Piece::Destroy(PieceEliminationMethod method, PieceEliminationFX fx) {
    // Only the solid collider is switched off, so the trigger collider can still meet an aura during the fly-off:
    // an elimination that has gone through is not run a second time.
    if (eliminated || !IsAlive() || !Parameters) return;
    PieceEliminatedArgs args;
    args.Piece = this;
    args.Method = method;
    args.FX = fx;
    args.SoulCount = Parameters->IsOrdained() ? 20.0f : 10.0f;
    args.Cancelled = false;
    EventManager::PieceEliminated.Raise(args);
    if (args.Cancelled) return;
    // Set before the sigils are released and PostEliminated is raised, so a listener that calls
    // Destroy again from there returns at once.
    eliminated = true;

    if (SigilManager* sigils = SigilManager::Instance.Get())
        for (Sigil* sigil : sigils->GetPieceSigils(*this)) sigil->UnregisterSigil();
    Parameters->Destroy();
    PieceContactMethod last = TurnData ? TurnData->LastContactMethod : PieceContactMethod::NONE;
    bool eaten = method == PieceEliminationMethod::GLUTTON || method == PieceEliminationMethod::GLUTTON_AURA;
    bool unpaid = last == PieceContactMethod::ENVY || last == PieceContactMethod::WRATH;
    // Pieces that were eaten, or whose last marked contact was Envy or Wrath, earn nothing.
    // Otherwise the amount is 10, or 20 for an ordained piece, unless a listener has changed it.
    if (!eaten && !unpaid)
        if (PointManager* points = PointManager::Instance.Get())
            points->AddSouls(args.SoulCount, transform().Position());
    if (GameBoard* board = GameBoard::Instance.Get()) board->RemovePiece(this);
    if (Collider) Collider->SetEnabled(false);

    PostEliminatedArgs post;
    post.Piece = this;
    post.Method = args.Method;
    post.SoulCount = args.SoulCount;
    EventManager::PostEliminated.Raise(post);

    if (!IsAlive()) return;  // a listener destroyed the object
    // The fly-off depends on the method passed in, while the effect below follows args.FX, which a
    // listener may have replaced. The object stays in the scene until the fly-off destroys it.
    if (method == PieceEliminationMethod::BASE_RULES) {
        StartRoutine(FlyOff());
        return;
    }
    const char* effect = nullptr;
    switch (args.FX) {
        case PieceEliminationFX::BASE: effect = "Eliminations/Eliminate_Base"; break;
        case PieceEliminationFX::GLUTTONY: effect = "Eliminations/Eliminate_Gluttony"; break;
        case PieceEliminationFX::IGNITE: effect = "Eliminations/Eliminate_Ignite"; break;
        case PieceEliminationFX::VOID: effect = "Eliminations/Eliminate_Void"; break;
    }
    if (effect) {
        glm::vec3 at = transform().Position() + glm::vec3(0.0f, EliminationFxHeight, 0.0f);
        engine::VisualEffect* spawned = FXManager::SpawnVFX(effect, at, EliminationFxScale, false);
        if (spawned && args.FX == PieceEliminationFX::VOID) spawned->sortingOrder = 9999;
    }
    GetScene()->Destroy(gameObject());
}

engine::Routine Piece::FlyOffSafetyRoutine() {
    // Bounds the fly-off in time: a piece that is too slow, or heading towards the origin, might
    // never reach the distance FlyOff waits for.
    co_await engine::WaitForSeconds(FlyOffSafety);
    FXManager::SpawnVFX("Eliminations/Eliminate_Base", transform().Position(), EliminationFxScale, false);
    GetScene()->Destroy(gameObject());
}

engine::Routine Piece::FlyOff() {
    StartRoutine(FlyOffSafetyRoutine());
    if (Collider) Collider->SetEnabled(false);
    if (!RB) {
        GetScene()->Destroy(gameObject());
        co_return;
    }
    // Without gravity, constraints or damping the body can rise and spin freely, even if the piece
    // was frozen when it was eliminated.
    RB->SetUseGravity(false);
    RB->SetConstraints(engine::RigidbodyConstraints::NONE);
    RB->SetAngularDamping(0.0f);
    RB->SetLinearDamping(0.0f);
    glm::vec3 v = RB->Velocity() + glm::vec3(0.0f, FlyOffLift, 0.0f);
    RB->SetVelocity(v);
    speed = FlyOffSpeedScale * glm::length(v);
    // Taken once at lift-off; the loop below steers along it every frame, so a later push cannot
    // turn the piece aside.
    direction = NormalizedOrZero(v);
    auto& random = engine::Random::Instance();
    float sx = random.Range(-FlyOffSpin, FlyOffSpin);
    float sy = random.Range(-FlyOffSpin, FlyOffSpin);
    float sz = random.Range(-FlyOffSpin, FlyOffSpin);
    RB->SetAngularVelocity(glm::vec3(sx, sy, sz));
    // The distance is measured from the world's origin, not from the board or from where the piece
    // lifted off. A piece already further out goes on without delay.
    co_await engine::WaitUntil([this] { return glm::length(RB->Position()) > FlyOffStart; });
    for (;;) {
        float e = glm::length(RB->Position()) - FlyOffStart;
        if (e > FlyOffFade) {
            FXManager::SpawnVFX("Eliminations/Eliminate_Base", transform().Position(), EliminationFxScale, false);
            GetScene()->Destroy(gameObject());
            co_return;
        }
        RB->SetVelocity(direction * speed);
        // Falls from 1 to 0 across the fade: at 1.465 units from the origin e is 0.035 and the
        // amount is 0.5. Past 1.5 units the object is destroyed.
        if (pieceMesh) pieceMesh->OwnMaterial().SetFloat("_DissolveAmount", 1.0f - e / FlyOffFade);
        co_await engine::WaitForEndOfFrame();
    }
}
