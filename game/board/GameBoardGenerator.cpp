/*
 * Creates what appears on the board during play: auras, bolts, summoned pieces, bursts, pulses and
 * loose objects. Bolts, summons and bursts first raise an event whose arguments listeners may
 * change, then act on the result; summons and bursts report the outcome in a second event.
 * Summons, bursts and pulses run as routines, and the Impending counters tell how many are
 * outstanding. BoardAuras and BoardBolts keep handles to what was made, so that Clear can end it
 * all together.
 */
#include "game/board/GameBoardGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/Bolt.h"
#include "game/core/EffectPlayer.h"
#include "game/core/ScreenShake.h"
#include "game/core/EventManager.h"
#include "game/board/GameBoard.h"
#include "game/core/GameResources.h"
#include "game/core/Owner.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/board/Pulse.h"
#include "game/enemies/Enemy.h"

namespace {

// Height of a disc's centre above the surface it rests on.
float RestHeight(const Piece& piece) {
    // Half the scaled height, less the collider's own offset: height 0.4 at scale 0.5 with no
    // offset gives 0.1. A piece without a cylinder gets 0 and is placed with its pivot on the spot
    // itself.
    if (auto* cylinder = dynamic_cast<const engine::CylinderCollider*>(piece.Collider.Get()))
        return 0.5f * cylinder->Height() * piece.transform().LossyScale().y - cylinder->Center().y;
    return 0.0f;
}

constexpr float kTinyDistance = 0.00001f;  // units: below this there is no direction

float Length(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

std::string NumberedSound(const char* name) {
    // Range leaves out its upper bound, so "Zap" becomes Zap1, Zap2 or Zap3.
    return std::string(name) + std::to_string(engine::Random::Instance().Range(1, 4));
}

// Without a board the radius is 0, and the free-spot searches that multiply it ask for no spacing.
float PieceRadius() { return GameBoard::Instance ? GameBoard::Instance->PieceRadius : 0.0f; }

int LivePieceCount() {
    auto* board = GameBoard::Instance.Get();
    if (!board) return 0;
    // Counts handles that still lead to a piece; the length of the list would include entries
    // whose pieces are gone.
    return int(std::count_if(board->PiecesOnBoard.begin(), board->PiecesOnBoard.end(),
                             [](const engine::Handle<Piece>& p) { return bool(p); }));
}

}  // namespace

// Aura factories.

Aura* GameBoardGenerator::InstantiateAura(AuraKind kind) {
    const std::string templatePath = AuraTemplatePath(kind);
    engine::GameObject* go = engine::Templates::Instantiate(templatePath);
    if (!go) return nullptr;
    Aura* aura = go->GetComponent<Aura>();
    // The object is removed again so that it does not linger in the scene, and the caller gets
    // null just as when the template could not be made.
    if (!aura) {
        engine::Log::Error("The aura template " + templatePath + " carries no aura.");
        if (auto* scene = go->GetScene()) scene->Destroy(go);
    }
    return aura;
}

engine::Handle<Aura> GameBoardGenerator::CreateAura(Piece* piece, float radius, AuraKind kind) {
    Aura* aura = InstantiateAura(kind);
    if (!aura) return {};
    // Set up, then listed, then announced, so a listener of AuraSpawned finds an aura that is
    // ready and already in BoardAuras.
    aura->Init(piece, radius);
    BoardAuras.emplace_back(aura);
    AnnounceAura(aura, piece);
    return aura;
}

void GameBoardGenerator::AnnounceAura(Aura* aura, Piece* piece) {
    AuraArgs args;
    args.Aura = aura;
    args.AttachedPiece = piece;
    EventManager::AuraSpawned.Raise(args);
}

engine::Handle<Aura> GameBoardGenerator::CreateRitualAura(Piece* piece, float radius, bool setLocation) {
    Aura* aura = InstantiateAura(AuraKind::RITUAL);
    if (!aura) return {};
    aura->Init(piece, radius);
    BoardAuras.emplace_back(aura);
    // Names the latest ritual aura; an earlier one loses this reference but stays in BoardAuras.
    Aura::Ritual = aura;
    if (setLocation) {
        if (auto* resources = GameResources::Instance.Get())
            aura->transform().SetPosition(resources->GetRandomAuraPosition(radius));
        else engine::Log::Error("No GameResources in the scene; the ritual aura stays where its template put it.");
    }
    // Announced once placed: a listener reads where the ritual stands.
    AnnounceAura(aura, piece);
    return aura;
}

// Bolts.

std::vector<engine::Handle<Bolt>> GameBoardGenerator::CreateBolt(
    int count, const std::vector<std::optional<glm::vec3>>& positions,
    const std::vector<std::optional<glm::vec3>>& directions, engine::SharedList<BoltSource> sources, float speed,
    float strength, Piece* sourcePiece) {
    // Listeners see the request before anything is built and may change it. From here on count,
    // positions, directions, speed and strength are read from args, while the source piece is
    // still the one passed in.
    BoltCreatedArgs args;
    args.Count = count;
    args.Sources = sources;
    args.Positions = positions;
    args.Directions = directions;
    args.SourcePiece = sourcePiece;
    args.Speed = speed;
    args.Strength = strength;
    EventManager::BoltCreated.Raise(args);

    // Must come before the vector is sized: -1 turned into a size_t would be the largest value
    // there is.
    if (args.Count < 0) {
        engine::Log::Warning("A bolt count below zero was asked for; no bolt is made.");
        args.Count = 0;
    }
    // One slot for each bolt asked for. A bolt that cannot be made leaves its slot empty, so an
    // index in the result still matches the same index in the positions.
    std::vector<engine::Handle<Bolt>> result(std::size_t(args.Count));
    for (int i = 0; i < args.Count; ++i) {
        const std::size_t index = std::size_t(i);
        glm::vec3 spawn;
        // A list that is too short counts the same as an empty entry: with a count of 3 and one
        // position, bolt 0 uses it and bolts 1 and 2 look for free spots.
        if (index < args.Positions.size() && args.Positions[index]) {
            spawn = *args.Positions[index];
        } else {
            auto* resources = GameResources::Instance.Get();
            if (!resources) {
                engine::Log::Error("No GameResources in the scene; a bolt without a position is not made.");
                continue;
            }
            spawn = resources->GetRandomBoardPosition(PieceRadius() * BoltSpacing, true);
            // On a board with no room left this bolt is given up, and the next one searches
            // afresh.
            if (GameResources::IsNoFreeSpot(spawn)) continue;
        }
        glm::vec3 direction = (index < args.Directions.size() && args.Directions[index])
                                  ? *args.Directions[index]
                                  : GameResources::GetRandomBoardDirection();

        engine::GameObject* go = engine::Templates::Instantiate(boltTemplate);
        Bolt* bolt = go ? go->GetComponent<Bolt>() : nullptr;
        if (!bolt) {
            if (go) {
                engine::Log::Error("The bolt template " + boltTemplate + " carries no bolt.");
                if (auto* scene = go->GetScene()) scene->Destroy(go);
            }
            continue;
        }
        go->transform().SetPosition(spawn);
        // glm takes w first, so this is the identity, and the template's own rotation is dropped.
        go->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        bolt->Init(direction, args.Speed, args.Strength, sources);
        BoardBolts.emplace_back(bolt);
        result[index] = bolt;

        if (engine::VisualEffect* fx = EffectPlayer::SpawnVFX("BoltSpawn", spawn, 1.0f, false)) {
            // A direction of almost no length has no rotation to look along, so the effect then
            // keeps its own.
            if (Length(direction) > kTinyDistance) fx->transform().SetRotation(engine::LookRotation(direction));
        }
        // A bolt may start touching the piece that fired it; without this it could strike that
        // piece at once.
        if (sourcePiece && sourcePiece->IsAlive()) {
            auto* boltCollider = go->GetComponentInChildren<engine::Collider>(true);
            auto* pieceCollider = sourcePiece->Collider.Get();
            if (boltCollider && pieceCollider) engine::Physics::IgnoreCollision(*boltCollider, *pieceCollider, true);
        }
    }
    // Queued once for the whole call rather than per bolt, even when no bolt was made.
    EffectPlayer::QueueSFX(NumberedSound("Bolt"), BoltSoundVolume, true, true, 1.0f);
    return result;
}

// Summons.

void GameBoardGenerator::Summon(int sourceID, int count, engine::SharedList<SummonSource> sources, float delay,
                                std::optional<glm::vec3> pos, int ordainCount) {
    StartRoutine(SummonRoutine(sourceID, count, std::move(sources), delay, pos, ordainCount));
}

engine::Routine GameBoardGenerator::SummonRoutine(int sourceID, int count, engine::SharedList<SummonSource> sources,
                                                  float delay, std::optional<glm::vec3> pos, int ordainCount) {
    // Raised before the wait, so a summon still in its delay is counted. It is lowered after the
    // last piece is placed and before PostSummoned, whose listeners no longer see this summon as
    // pending.
    ImpendingSummons += 1;
    co_await engine::WaitForSeconds(delay);

    SummonArgs args;
    args.Sources = sources;
    args.SourceID = sourceID;
    args.Count = count;
    args.Position = pos;
    args.OrdainCount = ordainCount;
    EventManager::Summoned.Raise(args);
    if (args.Count < 0) {
        engine::Log::Warning("A summon count below zero was asked for; nothing is summoned.");
        args.Count = 0;
    }
    // Looked up after the event, so a source added by a listener counts. Restocked pieces are not
    // marked as summoned.
    const bool restock = std::find(args.Sources.begin(), args.Sources.end(), SummonSource::RESTOCK) !=
                         args.Sources.end();

    // Both lists keep one slot per requested piece. A piece that was not made leaves an empty
    // handle and a zero position, so the handle tells whether the position means anything.
    std::vector<glm::vec3> positions(std::size_t(args.Count), glm::vec3(0.0f));
    std::vector<engine::Handle<Piece>> pieces(std::size_t(args.Count));
    for (int i = 0; i < args.Count; ++i) {
        auto* resources = GameResources::Instance.Get();
        // Read again for each piece, since both the resources and the number of live pieces may
        // change while the loop runs.
        const int cap = resources ? resources->PieceCap : GameResources::DefaultPieceCap;
        if (LivePieceCount() > cap) continue;

        glm::vec3 spawn;
        // A given position is used for all pieces of the summon, without a search, and so works
        // even with no GameResources.
        if (pos) {
            spawn = *pos;
        } else {
            if (!resources) {
                engine::Log::Error("No GameResources in the scene; a summoned piece without a position is not made.");
                continue;
            }
            spawn = resources->GetRandomBoardPosition(PieceRadius() * SummonSpacing, true);
            if (GameResources::IsNoFreeSpot(spawn)) continue;
        }

        engine::GameObject* go = engine::Templates::Instantiate(pieceTemplate);
        Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
        if (!piece) {
            if (go) {
                engine::Log::Error("The piece template " + pieceTemplate + " carries no piece.");
                if (auto* scene = go->GetScene()) scene->Destroy(go);
            }
            continue;
        }
        // Filled in completely before Init, because ownership then moves to the piece and this
        // pointer is left empty.
        auto parameters = std::make_unique<PieceParameters>(piece);
        parameters->Owner = Enemy::Instance.Get();
        parameters->IsSummoned = !restock;
        parameters->DiesOffBoard = true;
        // Unscaled time goes on while the game is slowed or paused.
        parameters->SummonTime = float(engine::Time::UnscaledTimeSinceStart());
        piece->Init(std::move(parameters));

        // The disc's pivot is its centre: it rests half its height above the spot, not sunk into the board.
        const glm::vec3 rest = spawn + glm::vec3(0.0f, RestHeight(*piece), 0.0f);
        piece->transform().SetPosition(rest);
        if (auto* rb = piece->RB.Get()) {
            // Replaces the move Init asked for, so the body stays on the spot.
            rb->SetPosition(rest);
            rb->MovePosition(rest);
        }
        EffectPlayer::SpawnVFX("Summon", spawn, 1.0f, false);
        // Goes by slot, not by pieces made: with an OrdainCount of 2 and slot 0 skipped, slot 1
        // alone is ordained.
        if (i < args.OrdainCount && piece->Parameters) piece->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);

        // Records the spot on the board, without the rest height added to the piece.
        positions[std::size_t(i)] = spawn;
        pieces[std::size_t(i)] = piece;
        // The next free-spot search of this summon must see this piece.
        engine::Physics::SyncTransforms();
    }

    ImpendingSummons -= 1;

    PostSummonArgs post;
    post.Sources = sources;
    post.SourceID = sourceID;
    post.Count = args.Count;
    post.Pieces = std::move(pieces);
    post.Positions = std::move(positions);
    post.Delay = delay;
    post.SourcePosition = pos;
    EventManager::PostSummoned.Raise(post);
}

// Bursts.

void GameBoardGenerator::CreateBurst(const glm::vec3& pos, float strength, Owner* owner, float delay,
                                     Piece* sourcePiece) {
    if (GameResources::IsNoFreeSpot(pos)) {
        // A caller that looked for a free spot and found none: there is nowhere for the burst to be.
        engine::Log::Warning("A burst at the no-free-spot point was asked for; it is skipped.");
        return;
    }
    StartRoutine(BurstRoutine(pos, strength, owner, delay, sourcePiece));
}

// The position is a copy and the pieces of context are handles, since the routine goes on after
// the caller's variables are gone, and the owner or the source piece may be destroyed during the
// delay.
engine::Routine GameBoardGenerator::BurstRoutine(glm::vec3 pos, float strength, engine::Handle<Owner> owner,
                                                 float delay, engine::Handle<Piece> sourcePiece) {
    ImpendingBursts += 1;
    co_await engine::WaitForSeconds(delay);
    // Lowered as soon as the wait is over, so listeners of Burst no longer count this one as
    // pending.
    ImpendingBursts -= 1;

    BurstArgs args;
    args.DirectionMultiplier = 1.0f;
    args.Position = pos;
    args.Strength = strength;
    args.Owner = owner;
    EventManager::Burst.Raise(args);

    if (auto* shake = ScreenShake::Current.Get()) shake->Shake(BurstShakeDuration, BurstShakeAmplitude);
    EffectPlayer::SpawnVFX("Burst", args.Position, 1.0f, false);

    PostBurstArgs post;
    if (auto* board = GameBoard::Instance.Get()) {
        // A copy, so that a change to the board's list during the pushes cannot upset the loop.
        const std::vector<engine::Handle<Piece>> listed = board->PiecesOnBoard;
        for (const auto& handle : listed) {
            Piece* piece = handle.Get();
            // The source piece is spared. If it has been destroyed by now its handle gives null,
            // which matches no live piece, so nobody is spared.
            if (!piece || piece == sourcePiece.Get()) continue;
            const glm::vec3 offset = piece->transform().Position() - args.Position;
            const float d = Length(offset);
            // Written as a negation so that a distance that is not a number is passed over as
            // well.
            if (!(d < BurstReach)) continue;
            // The push falls with the square of the distance: if strength times scale is 8, a
            // piece 2 units away gets 2 and one 4 units away gets 0.5. At distance 0 a positive
            // strength gives infinity, which the clamp below cuts to BurstMaxPush.
            float s = args.Strength * BurstStrengthScale / (d * d);
            // 0/0 for a piece on the centre of a burst of no strength: no push.
            if (std::isnan(s)) s = 0.0f;
            // Has to follow the test above, since clamp would let a value that is not a number
            // through. A negative strength ends as no push.
            s = std::clamp(s, 0.0f, BurstMaxPush);
            // A piece on the centre has no way to go: its velocity becomes zero, yet it still
            // counts as hit by the burst.
            const glm::vec3 dir = d <= kTinyDistance ? glm::vec3(0.0f) : offset / d;
            auto* rb = piece->RB.Get();
            const float current = rb ? Length(rb->Velocity()) : 0.0f;
            // The present speed is added as a plain number and the result points outward: a piece
            // coming in at 3 with a push of 2 leaves at 5, if BurstMaxSpeed allows it. The
            // multiplier is applied after this limit, so -1 pulls pieces in and 2 can exceed it.
            const float speed = std::clamp(s + current, 0.0f, BurstMaxSpeed);
            if (rb) rb->SetVelocity(dir * speed * args.DirectionMultiplier);
            if (piece->TurnData) {
                piece->TurnData->AffectedByBurst = true;
                piece->TurnData->LastContactMethod = PieceContactMethod::BURST;
            }
            // Lists the pieces within reach, including those without a body to push.
            post.Pieces.emplace_back(piece);
        }
    }
    EventManager::PostBurst.Raise(post);

    EffectPlayer::SpawnVFX("Burst", args.Position, 1.0f, false);
    EffectPlayer::QueueSFX("Burst", 1.0f, false, false, 1.0f);
}

// Pulses.

void GameBoardGenerator::CreatePulse(const glm::vec3& pos, float radius, Owner*, float pointMultiplier) {
    StartRoutine(PulseRoutine(pos, radius, pointMultiplier));
}

engine::Routine GameBoardGenerator::PulseRoutine(glm::vec3 pos, float radius, float pointMultiplier) {
    // Stays raised until the pulse completes, so both the early exit and the normal end have to
    // lower it; a new exit would need the same.
    ImpendingPulses += 1;
    EffectPlayer::QueueSFX(NumberedSound("Zap"), 1.0f, false, false, 1.0f);
    EffectPlayer::SpawnVFX("Pulse", pos, 1.0f, false);

    engine::GameObject* go = engine::Templates::Instantiate(pulseTemplate);
    Pulse* pulse = go ? go->GetComponent<Pulse>() : nullptr;
    if (!pulse) {
        if (go) engine::Log::Error("The pulse template " + pulseTemplate + " carries no pulse.");
        ImpendingPulses -= 1;
        co_return;
    }
    go->transform().SetPosition(pos);
    go->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    pulse->Init(pos, radius, pointMultiplier);
    engine::Handle<Pulse> watched = pulse;
    // A pulse whose object went away can never complete: stop waiting for it. The predicate holds a handle, so it
    // must be a named object.
    auto complete = [watched] { return !watched || watched->Complete(); };
    co_await engine::WaitUntil(complete);
    ImpendingPulses -= 1;
}

// Board objects.

engine::GameObject* GameBoardGenerator::CreateBoardObject(const std::string& name, const glm::vec3& pos,
                                                          const glm::quat& rot) {
    // The name is joined straight onto the folder. The object goes into none of the generator's
    // lists, so Clear leaves it alone and the caller must see to its removal.
    engine::GameObject* go = engine::Templates::Instantiate(std::string(BoardObjectFolder) + name);
    if (!go) return nullptr;
    go->transform().SetPosition(pos);
    go->transform().SetRotation(rot);
    return go;
}

bool GameBoardGenerator::AnyBoltAlive() const {
    // Entries of bolts already gone test false, so leftovers in the list do not count.
    for (const auto& bolt : BoardBolts)
        if (bolt) return true;
    return false;
}

void GameBoardGenerator::Clear() {
    // Works from the front instead of iterating, because an aura's Destroy may take it out of this
    // same list and break an iterator.
    while (!BoardAuras.empty()) {
        engine::Handle<Aura> first = BoardAuras.front();
        if (Aura* aura = first.Get()) aura->Destroy();
        // An aura already gone, or one whose Destroy left the list, must not hold the loop.
        if (!BoardAuras.empty() && BoardAuras.front() == first) BoardAuras.erase(BoardAuras.begin());
    }
    BoardAuras.clear();
    // A plain walk is enough here because Bolt::Destroy leaves BoardBolts alone; if it also
    // removed the bolt from the list, this loop would break.
    for (const auto& handle : BoardBolts)
        if (Bolt* bolt = handle.Get()) bolt->Destroy();
    BoardBolts.clear();
}
