/*
 * Ties the urn's menu flag to the opening and closing of the base screen.
 */
#include "game/presentation/GenericMessageScreen.h"

#include "engine/ui/Label.h"
#include "game/progression/Urn.h"

void GenericMessageScreen::EnableScreen() {
    GameScreen::EnableScreen();
    Urn::MenuEnabled = false;
}

void GenericMessageScreen::DisableScreen() {
    GameScreen::DisableScreen();
    // Also when the message was not shown.
    Urn::MenuEnabled = true;
}

void GenericMessageScreen::SetMessage(const std::string& title, const std::string& desc) {
    if (titleText) titleText->SetText(title);
    if (descText) descText->SetText(desc);
}

engine::Routine GenericMessageScreen::WaitForConfirmation() {
    // The base close clears the enabled flag before its fade, so this ends while the message is
    // still fading; called before EnableScreen, it has nothing to wait for.
    co_await engine::WaitWhile([this] { return ScreenEnabled(); });
}
