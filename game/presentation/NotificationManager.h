#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

// A text that fades in and out in the middle of the screen.
class NotificationManager : public engine::Component {
public:
    static inline engine::Handle<NotificationManager> Instance;
    static constexpr float FadeSeconds = 1.0f;  // each way, and the hold between, seconds

    engine::Handle<engine::Label> midScreenText;

    void Awake() override;
    void OnDestroy() override;
    // A second call while one shows runs beside it.
    void MidScreenText(const std::string& s);

private:
    engine::Routine Show();
};
