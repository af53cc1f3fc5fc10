/*
 * Runs the Lust fight, where each phase hides something in its own way. Turn starts place a
 * censorship aura in phase 1, start RemovePact in phase 2 and summon the soul piece once in phase
 * 3. Pacts taken by RemovePact are held in censored until the round's end gives them back. For the
 * soul phase IncreasePhase lays a pixelating plane and lowers its resolution itself; then it sets
 * canCensor, and from there Update writes censorValue to the plane while OnTurnEnded raises it.
 */
#include "game/enemies/TheUncensoredEnemy.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Random.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"

SOULSHOT_REGISTER(Enemy, TheUncensoredEnemy);

std::vector<EnemyMessage> TheUncensoredEnemy::Lines(const std::string& script) const {
    return Script(DialogueFolder + script, lustIdle);
}

std::string TheUncensoredEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1)
        return "The Lord of Lust creates a censorship aura that upon entering, disables a random pact for 2 seconds.";
    if (phase == 2) return "The Lord of Lust censors your pacts, starting with the highest level.";
    return "The Lord of Lust censors the board.";
}

void TheUncensoredEnemy::Init() {
    RegisterEnemy(true);
    lustIdle = AuthoredValue("lustIdle");
    Listen(EventManager::TurnStarted, this, &TheUncensoredEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TheUncensoredEnemy::OnTurnEnded);
    Listen(EventManager::RoundEnded, this, &TheUncensoredEnemy::OnRoundEnded);
}

engine::Routine TheUncensoredEnemy::Appear() {
    PlayEncounterMusic(FXMusic::LUST, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    co_await MeetOrReturn(MetKey, enemyName, Lines("Intro"), Lines("Return"), GameLevel::LUST);
}

void TheUncensoredEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    switch (currentPhase) {
        case 1:
            PlaceCensorshipAura();
            if (args.TurnCount == 1) Taunt(enemyName, Lines("EasyChallenge"), false, GameLevel::LUST);
            Restock();
            break;
        case 2:
            // Started, not awaited: the handler goes on to restock while the message may still be
            // waiting for the player's confirmation.
            StartRoutine(RemovePact());
            Restock();
            break;
        default:
            if (InSoulPhase() && args.TurnCount == 1) SummonSoulPiece(0);
            break;
    }
}

void TheUncensoredEnemy::PlaceCensorshipAura() {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; The Uncensored places no censorship aura.");
        return;
    }
    // The same radius goes to the aura and to the choice of its place. The range of 2.0 to 3.5
    // means 0.2 to 0.35 units.
    const float radius = engine::Random::Instance().Range(MinAuraRadius, MaxAuraRadius);
    const engine::Handle<Aura> aura = generator->CreateAura(nullptr, radius, AuraKind::CENSORSHIP);
    if (aura && GameResources::Instance)
        aura->transform().SetPosition(GameResources::Instance->GetRandomAuraPosition(radius));
}

// Picks one registered pact, names it in a message, and censors it after the player confirms. Pact
// and screen are kept as handles because the wait spans frames in which either may go away.
// Without a message screen the pact is censored at once.
engine::Routine TheUncensoredEnemy::RemovePact() {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts || pacts->RegisteredPacts.empty()) co_return;
    const engine::Handle<Pact> pact(CensoredPacts::ChooseForEnemy(pacts->RegisteredPacts));
    if (!pact) co_return;
    const engine::Handle<GenericMessageScreen> screen(GameUI::Instance ? GameUI::Instance->GenericMessageScreen.Get()
                                                                       : nullptr);
    if (screen) {
        const std::string name = pact->AssetReference ? pact->AssetReference->DisplayName : pact->PactName;
        screen->EnableScreen();
        screen->SetMessage(CensoredTitle, "The pact " + name + " has been censored.");
        co_await screen->WaitForConfirmation();
    }
    // Still registered: the run may have ended it, or another censor taken it, while the message was up.
    if (pact && pact->IsRegistered()) censored.Censor(*pact);
}

void TheUncensoredEnemy::OnRoundEnded(RoundEndedArgs&) { censored.GiveBack(); }

void TheUncensoredEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args) || !InSoulPhase()) return;
    EndRoundWhenNoPieceLeft();
    // Turn 1 sets 60, turn 2 sets 75, turn 3 sets 90; later turns fall outside the check, so 90
    // stays. The bounds also keep the index inside the three-entry table.
    if (args.TurnCount >= 1 && args.TurnCount <= 3) censorValue = ClearingResolution[args.TurnCount - 1];
}

void TheUncensoredEnemy::Update() {
    // Until canCensor is set, the ramp in IncreasePhase is the only writer; without this guard the
    // two would write different values during the ramp.
    if (InSoulPhase() && canCensor) SetResolution(censorValue);
}

void TheUncensoredEnemy::SetResolution(float value) {
    // With no plane this does nothing, so the ramp and Update can run on when PlaceCensorPlane has
    // failed.
    if (engine::MeshRenderer* plane = censorPlane.Get()) plane->OwnMaterial().SetFloat(ResolutionParameter, value);
}

void TheUncensoredEnemy::PlaceCensorPlane() {
    GameBoard* board = GameBoard::Instance.Get();
    const std::string path = AuthoredValue("censorPlanePrefab");
    if (!board || path.empty() || !engine::Templates::Has(path)) {
        engine::Log::Error("The censor plane \"" + path + "\" cannot be placed; the soul phase is played uncensored.");
        return;
    }
    engine::GameObject* plane = engine::Templates::Instantiate(path, &board->transform());
    if (!plane) return;
    censorPlaneObject = plane;
    censorPlane = plane->GetComponentInChildren<engine::MeshRenderer>(true);
    if (!censorPlane) {
        engine::Log::Error("The censor plane \"" + path + "\" has no mesh renderer; it censors nothing.");
        // A plane without a renderer would have no resolution to set, so the object is removed
        // rather than left over the board.
        plane->GetScene()->Destroy(plane);
        censorPlaneObject = nullptr;
    }
}

engine::Routine TheUncensoredEnemy::IncreasePhase() {
    // The phase has not advanced yet: with SoulPhase() at 3, a value of 2 here means the soul
    // phase comes next and gets the authored wall.
    if (currentPhase == SoulPhase() - 1) PlaceWall(AuthoredValue("devilWall"));
    else PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    if (currentPhase == 2) {
        co_await SpeakRandom(enemyName, Lines("LockedAway"), true, GameLevel::LUST);
        co_return;
    }
    if (!InSoulPhase()) co_return;
    co_await Speak(enemyName, Lines("Unseen"), true, GameLevel::LUST);
    SetPactsAside();
    co_await ShowDevilsCurse();
    PlaceCensorPlane();
    float value = RampStartResolution;
    // Falling from 300 to 50 at 100 per second takes 2.5 seconds. The max stops the value at
    // exactly 50, which is what ends the loop.
    do {
        value = std::max(RampEndResolution, value - RampRate * engine::Time::DeltaTime());
        SetResolution(value);
        co_await engine::WaitForEndOfFrame();
    } while (value > RampEndResolution);
    // censorValue must hold the ramp's end by the time Update takes over; otherwise the plane
    // would jump to its initial 0.
    censorValue = RampEndResolution;
    canCensor = true;
}

engine::Routine TheUncensoredEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Beaten" : "Victorious"), true, GameLevel::LUST);
    co_await ShrinkOut();
}

void TheUncensoredEnemy::Destroy() {
    // The base teardown gives back the pacts set aside for the soul phase, and takes the wall and the listeners.
    if (engine::GameObject* plane = censorPlaneObject.Get()) plane->GetScene()->Destroy(plane);
    censorPlaneObject = nullptr;
    censorPlane = nullptr;
    Enemy::Destroy();
}
