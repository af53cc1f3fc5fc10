/*
 * Two clocks drive the pulses. Update counts seconds of movement towards a centre pulse in phases
 * 1 and 4, and OnAuraEntered fills the zap meter, whose overflow calls Discharge. The lists
 * zapAuras and didivPieces link the handlers: turn starts and Opus shots add to them, the wall and
 * aura handlers use them to recognise their own objects, and Discharge pulses at their positions.
 * IncreasePhase empties both lists and the meter, so a phase builds up its own.
 */
#include "game/enemies/DidivEnemy.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/DontCollideWithOpus.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceSide.h"
#include "game/enemies/DevilEnemy.h"
#include "game/enemies/EnemyMeter.h"
#include "game/enemies/OwnPiece.h"
#include "game/presentation/FXMusic.h"

SOULSHOT_REGISTER(Enemy, DidivEnemy);

namespace {

const glm::vec4 kMeterBack(0.1f, 0.08f, 0.16f, 0.85f);
const glm::vec4 kMeterFill(0.95f, 0.9f, 0.35f, 1.0f);  // the zap auras' lightning yellow
const char* const kPuppetLine = " is no more than a puppet.";

GameBoardGenerator* Generator() {
    GameBoard* board = GameBoard::Instance.Get();
    return board ? board->Generator.Get() : nullptr;
}

float PieceRadius() {
    const GameBoard* board = GameBoard::Instance.Get();
    return board ? board->PieceRadius : 0.0f;
}

}  // namespace

std::vector<EnemyMessage> DidivEnemy::Lines(const std::string& script) const {
    return Script(DialogueFolder + script, Authored("didivIdle"));
}

engine::Routine DidivEnemy::Say(std::vector<EnemyMessage> lines) {
    co_await Speak(Speaker, std::move(lines), true, GameLevel::NONE);
}

void DidivEnemy::Init() {
    RegisterEnemy(true);
    EnemyMeter meter;
    meter.Build(*this, "DidivMeter", {"<b>ZAP</b>", kMeterBack, kMeterFill});
    didivCanvas = meter.canvas;
    didivMeter = meter.meterObj;
    fillImage = meter.fillImage;
    Listen(EventManager::TurnStarted, this, &DidivEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &DidivEnemy::OnTurnEnded);
    Listen(EventManager::PieceFired, this, &DidivEnemy::OnPieceFired);
    Listen(EventManager::WallHit, this, &DidivEnemy::OnWallHit);
    Listen(EventManager::AuraEntered, this, &DidivEnemy::OnAuraEntered);
}

engine::Routine DidivEnemy::Appear() {
    co_await Enemy::Appear();
    PlayEncounterMusic(FXMusic::DIDIV, false);
    std::vector<EnemyMessage> lines = Lines("Arrival");
    EnemyMessage puppet;
    puppet.Sprite = Authored("didivIdle");
    puppet.Message = DevilEnemy::DrawName() + kPuppetLine;
    lines.push_back(std::move(puppet));
    // The three parts are joined into one list so that they play as a single conversation, with
    // the line about the freshly drawn Devil name between the two scripts.
    for (EnemyMessage& line : Lines("Ruler")) lines.push_back(std::move(line));
    co_await Say(std::move(lines));
}

void DidivEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // Phases 1 to 4 restock on every player turn; phase 5 summons only on its first, so its board
    // can run empty and end the round.
    if (currentPhase < SoulPhaseNumber) Restock(2);
    else if (args.TurnCount == 1) SummonSoulPiece(0);
    // Auras from earlier turns are not removed here, so they add up within a phase: the third
    // player turn brings the number added to six.
    if (currentPhase == 2 || currentPhase == 4)
        for (int i = 0; i < ZapAurasPerTurn; ++i) AddDriftingZapAura();
}

void DidivEnemy::AddDriftingZapAura() {
    GameBoardGenerator* generator = Generator();
    if (!generator) return;
    Aura* aura = generator->CreateAura(nullptr, ZapAuraRadius, AuraKind::ZAP).Get();
    if (!aura) return;
    // The aura is created before it is placed because the draw needs its actual radius.
    if (GameResources* resources = GameResources::Instance.Get())
        aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
    aura->Moving = true;
    aura->Speed = ZapAuraSpeed;
    zapAuras.emplace_back(aura);
}

void DidivEnemy::Update() {
    if (currentPhase != 1 && currentPhase != 4) return;
    const Game* game = Game::Instance.Get();
    const GameBoard* board = GameBoard::Instance.Get();
    if (!game || !board || !game->TurnActive || board->BoardState != BoardState::PIECES_MOVING) return;
    // Only movement counts, and the sum carries over between shots: two seconds in one shot and
    // one in the next set off a pulse.
    timer += engine::Time::DeltaTime();
    if (timer < CentrePulseSeconds) return;
    PulseAt(glm::vec3(0.0f), CentrePulseReach, CentrePulseMultiplier);
    // Starting again from zero drops any overshoot, so a long frame gives one pulse and not
    // several.
    timer = 0.0f;
}

void DidivEnemy::PulseAt(const glm::vec3& position, float reach, float multiplier) {
    if (GameBoardGenerator* generator = Generator())
        generator->CreatePulse(position, PieceRadius() * reach, this, multiplier);
}

bool DidivEnemy::IsDidivPiece(const Piece* piece) const {
    // The null test has to come first: a handle whose piece is gone also yields null, and would
    // otherwise match a null argument.
    return piece && std::any_of(didivPieces.begin(), didivPieces.end(),
                                [piece](const engine::Handle<Piece>& p) { return p.Get() == piece; });
}

void DidivEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* opus = args.Piece.Get();
    if (!IsOpusPiece(opus) || (currentPhase != 3 && currentPhase != 4)) return;
    firedOpus = opus;
    // The new piece joins didivPieces before the loop below, so it gets its first velocity there
    // together with the older ones. Each shot therefore adds at most one piece and sends all those
    // still in play off in new random directions.
    HurlNewPiece();
    // One that fell off the table is out of play (and at rest, so the turn can end): it is not sent off again.
    for (const engine::Handle<Piece>& handle : didivPieces)
        if (Piece* piece = handle.Get(); piece && piece->RB && !piece->RB->IsKinematic())
            piece->RB->SetVelocity(GameResources::GetRandomBoardDirection() * PieceSpeed);
}

void DidivEnemy::HurlNewPiece() {
    GameResources* resources = GameResources::Instance.Get();
    if (!resources || !GameBoard::Instance) return;
    // With the board full there is nowhere to put it: the no-free-spot point would stand it under the table.
    const glm::vec3 spot = resources->GetRandomBoardPosition(PieceRadius(), true);
    if (GameResources::IsNoFreeSpot(spot)) {
        engine::Log::Warning("No free spot for a piece of Didiv; none is hurled this shot.");
        return;
    }
    Piece* piece = OwnPiece::Make(*this, Authored("didivPiecePrefab"), "DIDIV");
    if (!piece) return;
    OwnPiece::PutDown(*piece, spot);
    piece->gameObject()->AddComponent<DontCollideWithOpus>();
    // The riding aura is listed in zapAuras too, so pieces entering it feed the meter, and in
    // phase 4 a discharge pulses both at the aura and at the piece carrying it.
    if (GameBoardGenerator* generator = Generator())
        if (Aura* aura = generator->CreateAura(piece, ZapAuraRadius, AuraKind::ZAP).Get()) zapAuras.emplace_back(aura);
    didivPieces.emplace_back(piece);
}

bool DidivEnemy::ShotUnderWay() const {
    // The handle yields null once the Opus is gone, which counts as a finished shot, so the pieces
    // can then slow down.
    const Piece* opus = firedOpus.Get();
    return opus && opus->Parameters && opus->Parameters->PieceState == PieceState::MOVING;
}

void DidivEnemy::OnWallHit(WallHitArgs& args) {
    if (!IsDidivPiece(args.Piece.Get())) return;
    // The board's ring wall closes the board all round: a piece sent off at full speed at every wall would never
    // come to rest and the turn would never end. Once the Opus has stopped, its pieces bounce like any other.
    if (!ShotUnderWay()) return;
    // Both the direction and the speed are replaced, so a piece leaves the wall at full speed
    // however slowly it arrived.
    args.NewVelocity = GameResources::GetRandomBoardDirection() * PieceSpeed;
}

void DidivEnemy::OnAuraEntered(AuraArgs& args) {
    const Aura* aura = args.Aura.Get();
    if (!aura || std::none_of(zapAuras.begin(), zapAuras.end(),
                              [aura](const engine::Handle<Aura>& a) { return a.Get() == aura; }))
        return;
    zapAmount += ZapPerEntry();
    // The meter must go above 100, not just reach it. Up to phase 3 an entry adds 3, so the 33rd
    // gives 99 and the 34th, at 102, discharges; in phase 4 an entry adds 1 and the 101st does.
    // The excess is dropped.
    if (zapAmount > FullMeter) {
        zapAmount = 0.0f;
        Discharge();
    }
    UpdateMeter();
}

void DidivEnemy::Discharge() {
    if (currentPhase == 4) PulseAt(glm::vec3(0.0f), CentrePulseReach, CentrePulseMultiplier);
    // The phases stack in the fourth: with four drifting auras and two hurled pieces, each
    // carrying its aura, an overflow there gives one centre pulse, six at auras and two at pieces.
    // Phase 2 pulses at auras only and phase 3 at pieces only.
    if (currentPhase == 2 || currentPhase == 4) {
        const float multiplier = currentPhase == 2 ? -5.0f : -10.0f;
        // A pulse's pieces can be eliminated before the next one starts: walk a copy.
        const std::vector<engine::Handle<Aura>> auras = zapAuras;
        // The copy keeps the loop valid if the member list changes, and the test on each handle
        // skips an aura that an earlier pulse has removed.
        for (const engine::Handle<Aura>& aura : auras)
            if (aura) PulseAt(aura->transform().Position(), ZapPulseReach, multiplier);
    }
    if (currentPhase == 3 || currentPhase == 4) {
        const float multiplier = currentPhase == 3 ? -15.0f : -10.0f;
        const std::vector<engine::Handle<Piece>> pieces = didivPieces;
        for (const engine::Handle<Piece>& piece : pieces)
            if (piece) PulseAt(piece->transform().Position(), ZapPulseReach, multiplier);
    }
    EffectPlayer::QueueSFX("Thunder" + std::to_string(engine::Random::Instance().Range(1, 3)), 1.0f);
}

void DidivEnemy::UpdateMeter() { EnemyMeter::SetFill(fillImage.Get(), zapAmount / FullMeter); }

void DidivEnemy::OnTurnEnded(TurnArgs&) {
    // The turn's owner is not tested, so any turn's end can close the soul phase once the pieces
    // are gone.
    if (currentPhase == SoulPhaseNumber) EndRoundWhenNoPieceLeft();
}

engine::Routine DidivEnemy::IncreasePhase() {
    co_await Enemy::IncreasePhase();
    // The round's clean-up has as a rule taken them already.
    const std::vector<engine::Handle<Piece>> left = didivPieces;
    for (const engine::Handle<Piece>& piece : left)
        if (piece) piece->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    didivPieces.clear();
    zapAuras.clear();
    // The meter does not carry over: 90 gathered in phase 2 is lost on entering phase 3. The
    // redraw must follow, or the bar would keep showing the old fill.
    zapAmount = 0.0f;
    UpdateMeter();
    if (currentPhase == 2) {
        co_await Say(Lines("WarningShot"));
        // The meter is switched on after the warning has been spoken, so it appears together with
        // the player's next chance to act.
        if (didivMeter) didivMeter->SetActive(true);
    } else if (currentPhase == 3) {
        co_await Say(Lines("TheOpus"));
    } else if (currentPhase == 4) {
        co_await Say(Lines("NoMoreRestraint"));
    } else if (currentPhase == SoulPhaseNumber) {
        PlaceWall(Authored("devilWall"));
        if (didivMeter) didivMeter->SetActive(false);
        // Wall and pacts are dealt with before the first awaited line, so the soul phase's
        // conditions already hold while Didiv is speaking.
        SetPactsAside();
        co_await Say(Lines("StillInHell"));
        co_await ShowDevilsCurse();
    }
}

engine::Routine DidivEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    // The result is passed on for a loss as well as a win, once the base routine has finished.
    SetVictoryStat(VictoryStat, won);
}
