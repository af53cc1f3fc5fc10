#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace Brackenfold::Utility {

// The show-on-enable sequence over a show-and-hide transition component: at each enable it shows after
// ShowDelay(); with a positive HideDelay() it hides that long after it has finished showing and deactivates
// its object; with a negative one it starts again from its initial state at the next enable; with 0 it stays
// shown. The delays are read at the moment each step needs them.
template <class Transition>
class DisplayOnStart : public Transition {
protected:
    virtual float ShowDelay() const = 0;  // seconds of game time from enable to showing
    virtual float HideDelay() const = 0;  // seconds from shown to hiding; 0 or less: never hides

    // The owner's OnEnable calls this.
    void StartShowing() {
        if (resetDisplay) this->Initialize();
        this->StartRoutine(ShowRoutine());
    }

private:
    engine::Routine ShowRoutine() {
        resetDisplay = HideDelay() < 0.0f;
        co_await engine::WaitForSeconds(ShowDelay());
        this->Display(true, [this] {
            if (HideDelay() > 0.0f) this->StartRoutine(HideRoutine());
        });
    }

    engine::Routine HideRoutine() {
        co_await engine::WaitForSeconds(HideDelay());
        this->Display(false, [this] { this->gameObject()->SetActive(false); });
    }

    bool resetDisplay = false;
};

}  // namespace Brackenfold::Utility
