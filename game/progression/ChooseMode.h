#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Label;
}  // namespace engine

// The chooser between the campaign and the daily run. The daily run opens once the Devil has been beaten; its
// button shows whether today's run is won, and the chooser counts down to the next one.
class ChooseMode : public engine::Component {
public:
    static constexpr const char* ResetPrefix = "New Run in ";
    static constexpr const char* DevilStat = "DEVIL_STATUS";
    static constexpr const char* DailyRunKeyPrefix = "DailyRun-";

    engine::Handle<engine::Label> resetText;
    engine::Handle<engine::Image> checkmark, x;
    engine::Handle<engine::GameObject> main, chooseMode, dailyRun;
    engine::Handle<engine::Button> dailyRunButton;

    // Each time it is shown: the done mark, the button's lock, and a fresh daily query that is dropped if the
    // chooser hides before the answer.
    void OnEnable() override;
    void Update() override;
    void OpenDailyRun();

    // The stored key that marks a daily run as won; none while the run's number is unknown (no server answer),
    // so that a day without the server never marks the next such day as done.
    static std::string DailyRunKey(int dailyRunNumber);
    static bool DailyRunDone(int dailyRunNumber);
};
