#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/GameScreen.h"

// The banner that slides in from the top edge with a title and a text, stays, and slides back out (a completed
// challenge announces itself with it). A new message interrupts the banner wherever it is and starts it again.
class NotificationScreen : public GameScreen {
public:
    static constexpr float ShownY = -70.0f;    // the banner's vertical position while it shows, canvas units
    static constexpr float HiddenY = 85.0f;    // above the top edge, canvas units
    static constexpr float HoldSeconds = 2.0f;  // how long it stays, seconds

    engine::Handle<engine::Label> titleText, descText;
    engine::Handle<engine::RectTransform> notification;  // only its vertical position is driven

    void DisplayMessage(const std::string& title, const std::string& desc);
    bool Showing() const { return currentMessage.IsRunning(); }

private:
    engine::Routine Banner();
    void Place(float y);
    engine::RoutineHandle currentMessage;
};
