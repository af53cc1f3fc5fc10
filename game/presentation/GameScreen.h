#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Graphic;
}
class DissipateUI;

// The base of every screen that fades in and out. While a screen that locks the interface is enabled it holds one
// of the canvas's input locks.
class GameScreen : public engine::Component {
public:
    static constexpr float FadeInSeconds = 0.5f;       // the alpha ramp of an opening screen, seconds
    static constexpr float CloseFadeSeconds = 0.4f;    // the cross-fade to transparent of a closing screen, seconds
    static constexpr float CloseDissolveDelay = 0.1f;  // from the close's start to the dissolve, seconds

    bool LocksUI = false;                      // while enabled it counts one in GameUI::LockInstances
    engine::Handle<engine::GameObject> content;  // the screen's root, shown and hidden with it
    engine::Handle<DissipateUI> ui;              // the dissolve played when it closes with the fade
    // Every graphic below the screen, inactive ones included, collected when it wakes.
    std::vector<engine::Handle<engine::Graphic>> graphics;

    bool ScreenEnabled() const { return screenEnabled; }

    void Awake() override;

    virtual void EnableScreen();
    virtual void DisableScreen();
    virtual void DisableInstantly();

protected:
    bool screenEnabled = false;

private:
    engine::Routine FadeIn();
    engine::Routine Close();
    void ChangeLocks(int delta);
    void SetContentActive(bool active);
    // The one alpha a screen writes: its ramp, its instant close and the dialogue box's ShowGraphics all set the
    // colour's alpha, so each undoes the others. The close's cross-fade and a graphic's own fades use the fade alpha.
    void SetGraphicsAlpha(float alpha);

    engine::RoutineHandle closeRoutine;
};
