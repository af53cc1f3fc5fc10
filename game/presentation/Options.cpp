/*
 * Connects the settings controls to the screen, the audio mixer, the shop and the stored settings.
 * Each change, whether from a control, a stored value or the other panel, goes through the same
 * handler, which sets its own control silently, applies and stores the value, and then mirrors it
 * to the other panel. Init fills the lists and binds the handlers, and UpdateValues replays stored
 * values through those handlers. The silent setting and the notify-on-change rule together keep
 * the two panels from calling each other forever.
 */
#include "game/presentation/Options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/services/Mathf.h"
#include "engine/services/Settings.h"
#include "game/progression/Shop.h"

namespace {

// A control of the other panel set by value: it notifies its own handler only when the value changes, which is what
// ends the mirroring after one round.
template <class Control, class Value>
void Mirror(const engine::Handle<Options>& other, engine::Handle<Control> Options::*control, Value v) {
    if (Options* o = other.Get())
        if (Control* c = (o->*control).Get()) {
            if constexpr (std::is_same_v<Control, engine::Slider>) c->SetValue(v);
            else if constexpr (std::is_same_v<Control, engine::Toggle>) c->SetIsOn(v);
            else c->SetValue(v);
        }
}

}  // namespace

const std::vector<std::string>& Options::WindowModeNames() {
    // FullscreenChanged casts an entry's position to engine::FullScreenMode and Init selects by
    // the mode's number, so the order here must match that enum.
    static const std::vector<std::string> names{"Fullscreen", "Fullscreen Windowed", "Windowed Maximized", "Windowed"};
    return names;
}

float Options::VolumeToDb(float f) {
    // Written as a negated test so that NaN is treated as silence too, along with zero and
    // negative values.
    if (!(f > 0.0f)) return -std::numeric_limits<float>::infinity();
    // For example, 0.5 gives about -13.9 dB.
    return 20.0f * std::log(f);
}

void Options::Start() {
    if (MainMenu) {
        MainMenuOptions = this;
        // The other panel goes first: its lists must be filled and its handlers bound before
        // Init(true) mirrors the stored values into it.
        if (Options* other = otherOptions.Get()) other->Init(false);
        Init(true);
    }
    if (engine::GameObject* g = graphics.Get()) g->SetActive(false);
    // After any stored value: every start ends with the cap at 60.
    RefreshChanged(float(StartFPS));
}

void Options::OnDestroy() {
    if (MainMenuOptions == this) MainMenuOptions = nullptr;
}

void Options::Init(bool updateValues) {
    // The resolution list is filled before its handler is bound, so the first selection applies nothing.
    RefreshResolutions();
    // Init can run more than once on a panel. The flag keeps a second run from subscribing the
    // handlers again, while the lists are still refilled.
    const bool bind = !bound;
    bound = true;
    if (bind) {
        if (auto* d = ScreenResDropdown.Get()) d->onValueChanged.Subscribe(this, &Options::ScreenResChanged);
        if (auto* d = FullscreenDropdown.Get()) d->onValueChanged.Subscribe(this, &Options::FullscreenChanged);
    }
    if (auto* d = FullscreenDropdown.Get()) {
        d->ClearOptions();
        d->AddOptions(WindowModeNames());
        // The handler is already bound here, but the value is the mode in force, so
        // FullscreenChanged finds nothing to switch and just stores and mirrors it.
        d->SetValue(int(engine::Screen::Mode()));
    }
    if (bind) {
        if (auto* t = VSyncToggle.Get()) t->onValueChanged.Subscribe(this, &Options::VSyncToggled);
        if (auto* t = UnlockShopToggle.Get()) t->onValueChanged.Subscribe(this, &Options::UnlockShopToggled);
        if (auto* s = FPSSlider.Get()) s->onValueChanged.Subscribe(this, &Options::RefreshChanged);
        if (auto* s = ScreenShakeSlider.Get()) s->onValueChanged.Subscribe(this, &Options::ScreenShakeChanged);
        if (auto* s = MasterSlider.Get()) s->onValueChanged.Subscribe(this, &Options::MasterChanged);
        if (auto* s = MusicSlider.Get()) s->onValueChanged.Subscribe(this, &Options::MusicChanged);
        if (auto* s = SFXSlider.Get()) s->onValueChanged.Subscribe(this, &Options::SFXChanged);
        if (auto* s = DialogueSlider.Get()) s->onValueChanged.Subscribe(this, &Options::DialogueChanged);
        if (auto* f = FPSField.Get()) f->onValueChanged.Subscribe(this, &Options::FPSFieldChanged);
    }
    if (updateValues) UpdateValues();
}

void Options::UpdateValues() {
    using engine::Settings;
    // Keys that were never stored leave their setting untouched, whereas the four volumes below
    // fall back to 1 and are applied either way. Resolution and window mode are not restored here.
    if (Settings::HasKey("Settings-FPS")) RefreshChanged(float(Settings::GetInt("Settings-FPS")));
    if (Settings::HasKey("Settings-VSYNC")) VSyncToggled(Settings::GetInt("Settings-VSYNC") == 1);
    if (Settings::HasKey("Settings-UnlockShop")) UnlockShopToggled(Settings::GetInt("Settings-UnlockShop") == 1);
    MasterChanged(Settings::GetFloat("Settings-MasterVolume", 1.0f));
    MusicChanged(Settings::GetFloat("Settings-MusicVolume", 1.0f));
    SFXChanged(Settings::GetFloat("Settings-SFXVolume", 1.0f));
    DialogueChanged(Settings::GetFloat("Settings-DialogueVolume", 1.0f));
    if (Settings::HasKey("Settings-ScreenShake")) ScreenShakeChanged(Settings::GetFloat("Settings-ScreenShake"));
}

void Options::RefreshChanged(float f) {
    // NaN would pass through the clamp unchanged and has no valid conversion to int. Infinities
    // are dropped here as well, not clamped.
    if (!std::isfinite(f)) return;
    f = std::clamp(f, float(MinFPS), float(MaxFPS));
    if (auto* s = FPSSlider.Get()) s->SetValueWithoutNotify(f);
    fps = int(engine::Mathf::RoundHalfToEven(f));
    if (auto* field = FPSField.Get()) field->SetTextWithoutNotify(std::to_string(std::lround(f)));
    engine::Screen::SetTargetFrameRate(fps);
    engine::Settings::SetInt("Settings-FPS", fps);
    // The other slider's handler runs this method on its own panel and mirrors f back. This slider
    // already holds f, so no further notification follows.
    Mirror(otherOptions, &Options::FPSSlider, f);
}

void Options::FPSFieldChanged(const std::string& s) {
    int n = 0;
    const char* end = s.data() + s.size();
    auto [at, error] = std::from_chars(s.data(), end, n);
    // The whole text must be a number in range, so "60a" is ignored. While 144 is being typed, "1"
    // and "14" are below MinFPS and change nothing; the third digit applies it. The field's text
    // is left alone on rejection so typing can go on.
    if (s.empty() || error != std::errc() || at != end || n < MinFPS || n > MaxFPS) return;
    RefreshChanged(float(n));
}

void Options::VSyncToggled(bool b) {
    vSync = b;
    if (auto* t = VSyncToggle.Get()) t->SetIsOnWithoutNotify(b);
    engine::Screen::SetVSyncCount(b ? 1 : 0);
    engine::Settings::SetInt("Settings-VSYNC", b ? 1 : 0);
    Mirror(otherOptions, &Options::VSyncToggle, b);
}

void Options::UnlockShopToggled(bool b) {
    unlockShop = b;
    if (auto* t = UnlockShopToggle.Get()) t->SetIsOnWithoutNotify(b);
    // The shop is told only if one exists at this moment; the stored value is written either way.
    if (Shop* shop = Shop::Instance.Get()) shop->SetUnlockAutomatically(b);
    engine::Settings::SetInt("Settings-UnlockShop", b ? 1 : 0);
    Mirror(otherOptions, &Options::UnlockShopToggle, b);
}

// Shared path of the four volume sliders. The member pointer names the same slider on the other
// panel, so own and mirror must refer to the same control.
void Options::Volume(const engine::Handle<engine::Slider>& own, engine::Handle<engine::Slider> Options::*mirror,
                     const char* parameter, const char* key, float f) {
    if (auto* s = own.Get()) s->SetValueWithoutNotify(f);
    engine::AudioMixer::SetFloat(parameter, VolumeToDb(f));
    // The slider's own value is stored, not the decibels, so reading it back through the handler
    // gives the same slider position and mixer level.
    engine::Settings::SetFloat(key, f);
    Mirror(otherOptions, mirror, f);
}

void Options::MasterChanged(float f) {
    Volume(MasterSlider, &Options::MasterSlider, "MasterVolume", "Settings-MasterVolume", f);
}
void Options::MusicChanged(float f) {
    Volume(MusicSlider, &Options::MusicSlider, "MusicVolume", "Settings-MusicVolume", f);
}
void Options::SFXChanged(float f) { Volume(SFXSlider, &Options::SFXSlider, "SFXVolume", "Settings-SFXVolume", f); }
void Options::DialogueChanged(float f) {
    Volume(DialogueSlider, &Options::DialogueSlider, "DialogueVolume", "Settings-DialogueVolume", f);
}

void Options::ScreenShakeChanged(float f) {
    if (auto* s = ScreenShakeSlider.Get()) s->SetValueWithoutNotify(f);
    // Shake is only stored and mirrored; this class applies it to nothing.
    engine::Settings::SetFloat("Settings-ScreenShake", f);
    Mirror(otherOptions, &Options::ScreenShakeSlider, f);
}

void Options::RefreshResolutions() {
    bestResolutions.clear();
    for (const engine::Resolution& r : engine::Screen::Resolutions()) {
        // Sizes are listed once, with the highest refresh rate offered: 1920 x 1080 at 60 and at
        // 144 Hz becomes one entry that keeps 144.
        auto same = std::find_if(bestResolutions.begin(), bestResolutions.end(), [&](const engine::Resolution& b) {
            return b.width == r.width && b.height == r.height;
        });
        if (same == bestResolutions.end()) bestResolutions.push_back(r);
        else if (r.RefreshRate() > same->RefreshRate()) *same = r;
    }
    const engine::Resolution current = engine::Screen::CurrentResolution();
    std::vector<std::string> entries;
    int nearest = 0, nearestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < bestResolutions.size(); ++i) {
        const engine::Resolution& r = bestResolutions[i];
        entries.push_back(std::to_string(r.width) + " x " + std::to_string(r.height));
        // res changes only on an exact match; otherwise it keeps its earlier value.
        if (r.width == current.width && r.height == current.height) res = r;
        // Differences in width and height are added. For a current size of 1900 x 1000, 1920 x
        // 1080 is 100 away and 1600 x 900 is 400, so the first is selected. On a tie the earlier
        // entry stays.
        const int distance = std::abs(r.width - current.width) + std::abs(r.height - current.height);
        if (distance < nearestDistance) nearestDistance = distance, nearest = int(i);
    }
    if (auto* d = ScreenResDropdown.Get()) {
        d->ClearOptions();
        d->AddOptions(entries);
        if (!entries.empty()) d->SetValue(nearest);
    }
}

void Options::ScreenResChanged(int index) {
    // The index is only meaningful for the list as last refreshed, so one outside it is ignored
    // before anything is stored.
    if (index < 0 || index >= int(bestResolutions.size())) return;
    resIndex = index;
    if (auto* d = ScreenResDropdown.Get()) d->SetValueWithoutNotify(index);
    res = bestResolutions[std::size_t(index)];
    const engine::Resolution current = engine::Screen::CurrentResolution();
    // Only the size is compared, so an entry that differs just in refresh rate does not set the
    // resolution again.
    if (res.width != current.width || res.height != current.height)
        engine::Screen::SetResolution(res.width, res.height, engine::Screen::Mode());
    engine::Settings::SetInt("Settings-ResIndex", index);
    Mirror(otherOptions, &Options::ScreenResDropdown, index);
}

void Options::FullscreenChanged(int index) {
    if (index < 0 || index >= int(WindowModeNames().size())) return;
    currentMode = index;
    if (auto* d = FullscreenDropdown.Get()) d->SetValueWithoutNotify(index);
    if (int(engine::Screen::Mode()) != index) {
        RefreshResolutions();
        // Read after the refresh, because selecting the nearest entry there can run
        // ScreenResChanged, which may itself set a size.
        const engine::Resolution current = engine::Screen::CurrentResolution();
        engine::Screen::SetResolution(current.width, current.height, engine::FullScreenMode(index));
    }
    engine::Settings::SetInt("Settings-FullscreenIndex", index);
    Mirror(otherOptions, &Options::FullscreenDropdown, index);
}
