#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/GameScreen.h"

// The modal message with a title and a text: a routine enables it, sets the message and waits on it.
namespace engine {
class Label;
}

class GenericMessageScreen : public GameScreen {
public:
    engine::Handle<engine::Label> titleText;
    engine::Handle<engine::Label> descText;

    void EnableScreen() override;
    void DisableScreen() override;

    void SetMessage(const std::string& title, const std::string& desc);
    // Ends once the screen is no longer enabled.
    engine::Routine WaitForConfirmation();
};
