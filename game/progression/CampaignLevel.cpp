/*
 * Picks a layer's welcome conversation from the level and the stored settings, then plays it as a
 * routine on the enemy screen. WelcomeFor only decides; WelcomeMessage loads the lines, waits for
 * the display to end and records the first sloth visit.
 */
#include "game/progression/CampaignLevel.h"

#include "engine/services/Settings.h"
#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"

namespace {
const bool registered = CampaignLevel::Registry::Register<CampaignLevel>("CampaignLevel");
}

CampaignLevel::Welcome CampaignLevel::WelcomeFor(GameLevel level) {
    const std::string base = std::string(WelcomeFolder) + GameLevelName(level);
    switch (level) {
        case GameLevel::SLOTH:
            if (!engine::Settings::HasKey(EnteredSlothKey)) return {base + "-First", true};
            return {base, false};
        case GameLevel::GREED:
            // WelcomeMessage stores only the sloth key, so the fixed greed line comes back on each
            // visit until this key exists.
            if (!engine::Settings::HasKey(GreedDialoguePurchasedKey)) return {base + "-First", true};
            return {base, false};
        case GameLevel::GLUTTONY:
        case GameLevel::LUST:
        case GameLevel::ENVY:
        case GameLevel::WRATH:
        case GameLevel::PRIDE: return {base, false};
        default: return {};
    }
}

engine::Routine CampaignLevel::WelcomeMessage(GameLevel level) {
    co_await engine::NextFrame();
    const Welcome welcome = WelcomeFor(level);
    EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
    if (welcome.resource.empty() || !box) {
        co_await engine::NextFrame();
        co_return;
    }
    Conversation lines = Conversation::Load(welcome.resource);
    if (lines.Messages.empty()) co_return;  // the load has logged why
    if (welcome.fixed) {
        // Only the front message is used, as a copy, so the expiry and click settings change
        // nothing in the loaded conversation.
        std::vector<EnemyMessage> first{lines.Messages.front()};
        first.front().ExpireTime = FixedLineExpireTime;
        first.front().ClickToContinue = true;
        co_await box->DisplayMessageRoutine(Speaker, std::move(first), true, false, GameLevel::NONE);
        // Written after the display has ended, so a routine dropped midway leaves the first visit
        // still to come.
        if (level == GameLevel::SLOTH) engine::Settings::SetInt(EnteredSlothKey, 1);
    } else {
        co_await box->DisplayRandomMessageRoutine(Speaker, lines.Messages, true, GameLevel::NONE);
    }
}
