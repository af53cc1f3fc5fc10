#pragma once
#include <string>

#include "engine/core/Routine.h"
#include "game/presentation/GameScreen.h"

// The modal message with a title and a text: a routine enables it, sets the message and waits on it.
class GenericMessageScreen : public GameScreen {
public:
    std::string titleText;
    std::string descText;

    void EnableScreen() override;
    void DisableScreen() override;

    void SetMessage(const std::string& title, const std::string& desc);
    // Ends once the screen is no longer enabled.
    engine::Routine WaitForConfirmation();
};
