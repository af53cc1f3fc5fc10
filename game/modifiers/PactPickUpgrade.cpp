/*
 * Two routines that derived upgrades await: one runs the urn menu and reads the choice off it, the
 * other shows a message and waits for its confirmation.
 */
#include "game/modifiers/PactPickUpgrade.h"

#include "game/pacts/Pact.h"
#include "game/pacts/PactIcon.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/progression/UrnScreen.h"

// The result is written after the routine has been suspended, so the pointer passed as `picked`
// must stay valid until the routine ends.
engine::Routine PactPickUpgrade::PickPact(std::vector<Rarity> allowedRarities, bool upgradeableOnly,
                                          std::string message, Pact** picked) {
    *picked = nullptr;
    UrnScreen* urn = GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr;
    if (!urn) co_return;
    co_await urn->PactSelection(std::move(allowedRarities), upgradeableOnly, std::move(message));
    PactIcon* icon = urn->SelectedPact.Get();
    *picked = icon ? icon->ReferencePact.Get() : nullptr;
    // Comes after the pick has been read, because the reset clears SelectedPact.
    urn->ResetPactSelection();
    urn->DisableScreen();
}

engine::Routine PactPickUpgrade::Oops(std::string text) {
    GenericMessageScreen* message = GameUI::Instance ? GameUI::Instance->GenericMessageScreen.Get() : nullptr;
    if (!message) co_return;
    message->SetMessage("Oops!", text);
    message->EnableScreen();
    co_await message->WaitForConfirmation();
}
