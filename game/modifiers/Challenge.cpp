/*
 * Gives challenges their way to finish, their clock and the tests their conditions are built from.
 * AwardChallenge passes the object to the manager and then, for a stored challenge, sets the
 * settings flag under NewAbilityKey. The tests that ask the live managers answer false or 0 when
 * one is absent.
 */
#include "game/modifiers/Challenge.h"

#include <chrono>

#include "engine/core/ClassRegistry.h"
#include "engine/services/Settings.h"
#include "game/core/EventArgs.h"
#include "game/core/GameManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/modifiers/ChallengeAsset.h"
#include "game/modifiers/ChallengeManager.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"

void Challenge::AwardChallenge() {
    // The manager drops this object; the flag is read first.
    const bool stored = AssetReference && AssetReference->SteamChallenge;
    if (ChallengeManager* manager = ChallengeManager::Instance.Get()) manager->CompleteChallenge(*this);
    if (stored) engine::Settings::SetInt(ChallengeManager::NewAbilityKey, 1);
}

double Challenge::Now() {
    if (ClockOverride) return ClockOverride();
    using namespace std::chrono;
    // The value counts from an arbitrary start, so only the difference between two calls means
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Challenge::IsPlayersTurnEnd(const TurnArgs& args) {
    // The owner is tested for null first, as a turn without an owner would otherwise equal an
    // absent player.
    return args.TurnOwner.Get() && args.TurnOwner.Get() == static_cast<Owner*>(Player::Instance.Get());
}

bool Challenge::IsOpus(const Piece* piece) { return piece && piece->Parameters && piece->Parameters->Opus; }

bool Challenge::IsBossWinAgainst(const RoundEndedArgs& args, const char* enemyClass) {
    if (!args.FinalPhase || args.Result != RoundResult::WIN) return false;
    GameManager* game = GameManager::Instance.Get();
    Enemy* enemy = game ? game->GetCurrentEnemy() : nullptr;
    return enemy && engine::ClassRegistry<Enemy>::NameOf(*enemy) == enemyClass;
}

int Challenge::RegisteredPactsTagged(AbilityTag tag) {
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return 0;
    int n = 0;
    for (Pact* p : pacts->RegisteredPacts)
        if (p && p->AssetReference && p->AssetReference->HasTag(tag)) ++n;
    return n;
}

int Challenge::RegisteredPactCount() {
    PactManager* pacts = PactManager::Instance.Get();
    // Counts the whole list, while the tagged count skips null entries and pacts without an asset.
    return pacts ? int(pacts->RegisteredPacts.size()) : 0;
}
