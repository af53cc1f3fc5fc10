/*
 * Runs an encounter around two events: a player turn start launches RemovePact, and a round end
 * gives back what it censored. RemovePact is a coroutine that stays suspended while the player
 * chooses, so the turn handler restocks without waiting for the choice. The censored list is the
 * state they share, and OnDestroy empties it as well.
 */
#include "game/enemies/LustEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/core/EventManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/progression/UrnScreen.h"

SOULSHOT_REGISTER(Enemy, LustEnemy);

std::vector<EnemyMessage> LustEnemy::Lines(const std::string& script) const {
    return Script(DialogueFolder + script, lustIdle);
}

void LustEnemy::Init() {
    RegisterEnemy(true);
    lustIdle = AuthoredValue("lustIdle");
    Listen(EventManager::TurnStarted, this, &LustEnemy::OnTurnStarted);
    Listen(EventManager::RoundEnded, this, &LustEnemy::OnRoundEnded);
}

engine::Routine LustEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    // Strictly above the limit: level 5 still gets the flirty lines, level 6 the sulky ones.
    const bool later = CampaignLevelNumber() > LaterCampaignAbove;
    co_await MeetOrReturn(MetKey, enemyName, Lines("Intro"), Lines(later ? "ReturnSulky" : "ReturnFlirty"),
                          GameLevel::LUST);
    PlayEncounterMusic(FXMusic::LUST, false);
}

void LustEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // The choice is asked for in phase 1 alone; the restock happens in any phase.
    if (currentPhase == 1) StartRoutine(RemovePact());
    Restock();
}

engine::Routine LustEnemy::RemovePact() {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts || pacts->RegisteredPacts.empty()) co_return;
    // Held as a handle because the screen may be destroyed while the selection is awaited; a raw
    // pointer could not be tested afterwards.
    const engine::Handle<UrnScreen> urn(GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr);
    if (!urn) {
        engine::Log::Error("No urn menu in the scene; the Lord of Lust cannot have a pact censored.");
        co_return;
    }
    const std::vector<Rarity> rarities = {Rarity::COMMON, Rarity::RARE, Rarity::LEGENDARY};
    // The selection cannot be closed by the player: with nothing it would show, it is not opened.
    if (!UrnScreen::AnySelectable(rarities, false)) co_return;
    co_await urn->PactSelection(rarities, false, SelectionMessage);
    if (!urn) co_return;
    // The choice is taken before the selection is reset, so nothing below depends on what the
    // reset leaves in SelectedPact.
    const engine::Handle<Pact> picked(urn->SelectedPact ? urn->SelectedPact->ReferencePact.Get() : nullptr);
    urn->ResetPactSelection();
    urn->DisableScreen();
    // A pact that is gone or no longer registered by now is not censored, and the turn goes on
    // without one.
    if (picked && picked->IsRegistered()) censored.Censor(*picked);
}

void LustEnemy::OnRoundEnded(RoundEndedArgs&) { censored.GiveBack(); }

engine::Routine LustEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Beaten" : "Victorious"), true, GameLevel::LUST);
    co_await ShrinkOut();
}

void LustEnemy::OnDestroy() {
    // Also when the scene is left in the middle of a round: what was censored is given back.
    censored.GiveBack();
    Enemy::OnDestroy();
}
