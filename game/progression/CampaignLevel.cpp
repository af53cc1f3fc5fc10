#include "game/progression/CampaignLevel.h"

#include "game/presentation/EnemyMessage.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"

engine::Routine CampaignLevel::WelcomeMessage(GameLevel level) {
    EnemyScreen* box = GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr;
    if (!box) co_return;
    Conversation welcome = Conversation::Load(std::string(WelcomeFolder) + GameLevelName(level));
    if (welcome.Messages.empty()) co_return;
    co_await box->DisplayMessageRoutine(welcome.Name, std::move(welcome.Messages), welcome.Fullscreen, false,
                                        welcome.SoundProfile);
}
