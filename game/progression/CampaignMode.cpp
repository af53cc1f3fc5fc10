/*
 * Lets the player step through gamemodes and domains and starts a run with the chosen pair.
 * OnEnable rebuilds the domain list and resets both indices; the arrow methods clamp an index and
 * redraw its texts; Descend tests the locks again before it hands the choice to the domain manager
 * and the main menu. Locks come from Stat, where zero means not yet unlocked.
 */
#include "game/progression/CampaignMode.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "game/core/GamemodeAsset.h"
#include "game/modifiers/DomainManager.h"
#include "game/presentation/MainMenu.h"
#include "game/progression/StatsManager.h"

namespace {

std::string Struck(const std::string& text, bool struck) { return struck ? "<s>" + text + "</s>" : text; }

}  // namespace

float CampaignMode::Stat(const std::string& name) {
    // The stats live in the stored settings, so the picker reads them even before the manager wakes.
    if (StatsManager* stats = StatsManager::Instance.Get()) return stats->GetSteamStat(name);
    // A stat that was never stored reads as 0, which counts as locked for whatever is unlockable.
    return engine::Settings::GetFloat(StatsManager::StatPrefix + name, 0.0f);
}

bool CampaignMode::DomainPlayable(const DomainAsset& domain) {
    // Without the Unlockable flag the domain is playable whatever its stat says.
    return !(domain.Unlockable && Stat(domain.APIString) == 0.0f);
}

bool CampaignMode::GamemodeLocked(const GamemodeAsset& gamemode) {
    return gamemode.Unlockable && Stat(gamemode.APIString) == 0.0f;
}

void CampaignMode::OnEnable() {
    gamemodeIndex = 0;
    domainIndex = 0;
    // Cleared first, as the picker can be enabled many times and would otherwise list each domain
    // again. Without a manager the list stays empty.
    domains.clear();
    if (DomainManager* manager = DomainManager::Instance.Get())
        for (const DomainAsset* domain : manager->playableDomains)
            if (domain) domains.push_back(domain);
    ShowGamemode();
    ShowDomain();
}

void CampaignMode::ShowGamemode() {
    // Covers an empty list, where the index is 0 but there is no entry, and a null entry; the
    // texts then keep what they showed before.
    if (gamemodeIndex < 0 || gamemodeIndex >= int(gamemodes.size()) || !gamemodes[gamemodeIndex]) return;
    const GamemodeAsset& mode = *gamemodes[gamemodeIndex];
    if (gamemodeNameText) gamemodeNameText->SetText(Struck(mode.GamemodeName, GamemodeLocked(mode)));
    if (gamemodeDescText) gamemodeDescText->SetText(mode.GamemodeDescription);
}

void CampaignMode::ShowDomain() {
    if (domainIndex < 0 || domainIndex >= int(domains.size()) || !domains[domainIndex]) return;
    const DomainAsset& domain = *domains[domainIndex];
    const bool playable = DomainPlayable(domain);
    if (domainNameText) domainNameText->SetText(Struck(domain.DisplayName, !playable));
    if (domainDescText)
        domainDescText->SetText(playable ? domain.DomainDescription : LockedPrefix + domain.UnlockText);
}

void CampaignMode::NextGamemode() {
    // Stops at the last entry instead of wrapping: with 3 gamemodes, index 2 gives min(3, 2) = 2.
    // With none, the inner max turns -1 into 0, so the index never goes negative.
    gamemodeIndex = std::min(gamemodeIndex + 1, std::max(int(gamemodes.size()) - 1, 0));
    ShowGamemode();
}

void CampaignMode::PreviousGamemode() {
    gamemodeIndex = std::max(gamemodeIndex - 1, 0);
    ShowGamemode();
}

void CampaignMode::NextDomain() {
    domainIndex = std::min(domainIndex + 1, std::max(int(domains.size()) - 1, 0));
    ShowDomain();
}

void CampaignMode::PreviousDomain() {
    domainIndex = std::max(domainIndex - 1, 0);
    ShowDomain();
}

void CampaignMode::Descend() {
    if (gamemodeIndex < 0 || gamemodeIndex >= int(gamemodes.size()) || !gamemodes[gamemodeIndex]) return;
    const GamemodeAsset* mode = gamemodes[gamemodeIndex];
    // The domain is optional: with an empty list it is null and the run starts without one. The
    // gamemode is not, as the check above returns without it.
    const DomainAsset* domain =
        domainIndex >= 0 && domainIndex < int(domains.size()) ? domains[domainIndex] : nullptr;
    // Both lock tests come before anything is changed, so a refused descent leaves the picker open
    // and adds no domain.
    if (domain && !DomainPlayable(*domain)) return;
    // A gamemode that is locked by no statistic at all is only shown struck through.
    if (GamemodeLocked(*mode) && !mode->APIString.empty()) return;
    // A domain with an empty identifier can be picked but adds nothing to the run.
    if (domain && !domain->DomainIdentifier.empty())
        if (DomainManager* manager = DomainManager::Instance.Get()) manager->AddDomain(*domain);
    if (MainMenu* menu = MainMenu::Instance.Get()) menu->EnterGame(mode, false);
    gameObject()->SetActive(false);
}
