#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

// The settings panel. Two exist, one on the main menu and one in the in-run menu, each naming the other: every
// change is applied at once, stored under its "Settings-" key and copied into the other panel's control. The
// main-menu panel applies the stored values when the scene starts.
class Options : public engine::Component {
public:
    static inline engine::Handle<Options> MainMenuOptions;

    static constexpr int MinFPS = 30;   // frames per second
    static constexpr int MaxFPS = 360;  // frames per second
    static constexpr int StartFPS = 60;  // the cap every start ends with, frames per second

    engine::Handle<engine::GameObject> graphics;  // the panel's visuals, hidden when it starts
    engine::Handle<engine::Dropdown> ScreenResDropdown, FullscreenDropdown;
    engine::Handle<engine::Slider> FPSSlider;
    engine::Handle<engine::InputField> FPSField;  // optional
    engine::Handle<engine::Toggle> VSyncToggle, UnlockShopToggle;
    engine::Handle<engine::Slider> ScreenShakeSlider, MasterSlider, MusicSlider, SFXSlider, DialogueSlider;
    bool MainMenu = false;
    engine::Handle<Options> otherOptions;

    int currentMode = 0;
    engine::Resolution res;
    int resIndex = 0;
    int fps = StartFPS;
    bool vSync = false;
    bool unlockShop = false;
    std::vector<engine::Resolution> bestResolutions;

    void Start() override;
    void OnDestroy() override;

    void Init(bool updateValues);
    void UpdateValues();
    void RefreshResolutions();

    void RefreshChanged(float f);
    void FPSFieldChanged(const std::string& s);
    void VSyncToggled(bool b);
    void UnlockShopToggled(bool b);
    void MasterChanged(float f);
    void MusicChanged(float f);
    void SFXChanged(float f);
    void DialogueChanged(float f);
    void ScreenShakeChanged(float f);
    void ScreenResChanged(int index);
    void FullscreenChanged(int index);

    // The window modes, in the order of the window-mode list.
    static const std::vector<std::string>& WindowModeNames();
    // 20 × ln(f) decibels: 1 is 0 dB, 0 is silence (−inf).
    static float VolumeToDb(float f);

private:
    void Volume(const engine::Handle<engine::Slider>& own, engine::Handle<engine::Slider> Options::*mirror,
                const char* parameter, const char* key, float f);
    bool bound = false;
};
