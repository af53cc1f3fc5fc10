/*
 * Eats what is left on the board after each player turn and adds a hazard of its own in each
 * phase. The feast member does the eating and biting: Update steps it every frame, OnTurnEnded
 * feeds it the leftovers and OnRoundEnded clears it. The travel phase sends out one moving aura
 * per Opus shot, held in travelingAura until the turn ends. The soul phase drops the leftovers
 * meal and scatters reposition auras on its first turn.
 */
#include "game/enemies/TheMainCourseEnemy.h"

#include <glm/gtc/constants.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/GluttonAura.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PieceSide.h"

SOULSHOT_REGISTER(Enemy, TheMainCourseEnemy);

namespace {

GameBoardGenerator* Generator() {
    GameBoard* board = GameBoard::Instance.Get();
    return board ? board->Generator.Get() : nullptr;
}

}  // namespace

std::vector<EnemyMessage> TheMainCourseEnemy::Lines(const std::string& script) const {
    return Script(DialogueFolder + script, gluttonyIdle);
}

std::string TheMainCourseEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1)
        return "The Main Course eats all of the remaining pieces at the end of each turn, and takes bites out of the "
               "map twice a second.";
    if (phase == 2)
        return "The Main Course eats all of the remaining pieces at the end of each turn, and sends a traveling aura "
               "around the board to eat pieces.";
    return "The Main Course spawns auras that eat the Opus and return it to the shooting area.";
}

// The authored values are read before the encounter speaks or eats, because Lines passes
// gluttonyIdle on with each script and the feast needs gluttonyEat.
void TheMainCourseEnemy::Init() {
    RegisterEnemy(true);
    gluttonyIdle = AuthoredValue("gluttonyIdle");
    feast.gluttonyEat = AuthoredValue("gluttonyEat");
    Listen(EventManager::TurnStarted, this, &TheMainCourseEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TheMainCourseEnemy::OnTurnEnded);
    Listen(EventManager::RoundEnded, this, &TheMainCourseEnemy::OnRoundEnded);
    Listen(EventManager::PieceFired, this, &TheMainCourseEnemy::OnPieceFired);
}

engine::Routine TheMainCourseEnemy::Appear() {
    PlayEncounterMusic(FXMusic::GLUTTONY, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    co_await MeetOrReturn(MetKey, enemyName, Lines("Intro"), Lines("Return"), GameLevel::GLUTTONY);
}

// Outside the soul phase each player turn restocks, with 1 in place of 2 when oneLessOrdained is
// set. The soul phase acts on turn 1 alone, so its auras are laid once a round and not once a
// turn.
void TheMainCourseEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (!InSoulPhase()) {
        Restock(oneLessOrdained ? 1 : 2);
        if (currentPhase == 1 && args.TurnCount == 1) Taunt(enemyName, Lines("Entree"), false, GameLevel::GLUTTONY);
        return;
    }
    if (args.TurnCount != 1) return;
    SummonSoulPiece(0);
    ScatterRepositionAuras();
}

void TheMainCourseEnemy::ScatterRepositionAuras() {
    GameBoardGenerator* generator = Generator();
    const GameBoard* board = GameBoard::Instance.Get();
    if (!generator || !board) {
        engine::Log::Error("No match board in the scene; The Main Course places no reposition auras.");
        return;
    }
    auto& random = engine::Random::Instance();
    // The ring runs from a scaled first circle to a scaled third circle, so it follows the board's
    // size.
    const float inner = RepositionInnerScale * board->FirstCircleRadius;
    const float outer = RepositionOuterScale * board->ThirdCircleRadius;
    for (int i = 0; i < RepositionAuraCount; ++i) {
        const engine::Handle<Aura> aura =
            generator->CreateAura(nullptr, RepositionRadius, AuraKind::GLUTTON_REPOSITION);
        // An aura that could not be made is skipped and not tried again, so fewer than
        // RepositionAuraCount may appear.
        if (!aura) continue;
        // Radius and angle are drawn separately and turned into a board position, which keeps each
        // aura's centre within the ring.
        const float r = random.Range(inner, outer);
        const float theta = random.Range(0.0f, glm::two_pi<float>());
        aura->transform().SetPosition(GameResources::PolarToRectangular(r, theta));
    }
}

void TheMainCourseEnemy::OnPieceFired(PieceFiredArgs& args) {
    if (currentPhase != TravelPhase || !IsOpusPiece(args.Piece.Get())) return;
    GameBoardGenerator* generator = Generator();
    if (!generator) return;
    const engine::Handle<Aura> aura = generator->CreateAura(nullptr, TravelRadius, AuraKind::GLUTTON);
    // The cast gives null both for an empty handle and for an aura of another type, so one test
    // covers the two. Moving and Speed exist on GluttonAura, hence the cast.
    auto* glutton = dynamic_cast<GluttonAura*>(aura.Get());
    if (!glutton) return;
    glutton->Moving = true;
    glutton->Speed = TravelSpeed;
    travelingAura = glutton;
}

// Can be called with no aura out, as at the end of a bite-phase turn: an empty handle skips the
// call, and clearing it makes a second call harmless.
void TheMainCourseEnemy::DestroyTravelingAura() {
    if (GluttonAura* aura = travelingAura.Get()) aura->Destroy();
    travelingAura = nullptr;
}

// In the soul phase the leftovers are spared, and the round ends through the check for remaining
// pieces instead.
void TheMainCourseEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (InSoulPhase()) {
        EndRoundWhenNoPieceLeft();
        return;
    }
    feast.EatLeftovers(*this);
    DestroyTravelingAura();
}

void TheMainCourseEnemy::OnRoundEnded(RoundEndedArgs&) { feast.Clear(); }

// The feast is stepped in every phase, but its first argument is true in the bite phase alone.
void TheMainCourseEnemy::Update() { feast.Step(currentPhase == BitePhase, engine::Time::DeltaTime()); }

engine::Routine TheMainCourseEnemy::IncreasePhase() {
    // Worked out before the base call moves the phase on: with a soul phase of 3, currentPhase is
    // still 2 here. After that call InSoulPhase tells the new phase, which picks the lines.
    const bool toSoulPhase = currentPhase == SoulPhase() - 1;
    if (toSoulPhase) PlaceWall(AuthoredValue("devilWall"));
    else PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    if (InSoulPhase()) {
        SetPactsAside();
        co_await ShowDevilsCurse();
        co_await Speak(enemyName, Lines("Dessert"), true, GameLevel::NONE);
    } else if (currentPhase == TravelPhase) {
        co_await SpeakRandom(enemyName, Lines("NextCourse"), true, GameLevel::GLUTTONY);
    }
}

engine::Routine TheMainCourseEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Beaten" : "Victorious"), true, GameLevel::GLUTTONY);
}

// A teardown may come in the middle of a shot, before OnTurnEnded has removed the traveling aura,
// so it is removed here too.
void TheMainCourseEnemy::Destroy() {
    // The base teardown gives back the pacts set aside for the soul phase, and takes the wall and the listeners.
    DestroyTravelingAura();
    Enemy::Destroy();
}
