/*
 * Checks two options panels, one for the main menu and one for the urn, that edit the same
 * settings. Stored values are read when the panels start, so a test that needs some must write
 * them before Build. After that, a change on either panel is applied to the screen or the mixer,
 * stored under its key and copied to the other panel. A fake display supplies the list of modes
 * and records each resize, so no real monitor is touched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/services/Settings.h"
#include "game/presentation/Options.h"
#include "game/progression/Shop.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// A monitor with two refresh rates at one size, in the order a driver lists them.
class FakeDisplay : public engine::DisplayBackend {
public:
    // Two sizes appear twice. The two 1280 x 720 entries stand first and last, so grouping by size
    // cannot rely on equal sizes being neighbours.
    std::vector<engine::Resolution> modes{{1280, 720, 60, 1}, {1920, 1080, 60, 1}, {1920, 1080, 144, 1},
                                          {2560, 1440, 60, 1}, {1280, 720, 75, 1}};
    engine::Resolution current{1920, 1080, 60, 1};
    // Each size that was requested, in order. Its length tells a test whether a resize happened,
    // and how often.
    std::vector<engine::Resolution> set;
    std::vector<engine::Resolution> Resolutions() override { return modes; }
    engine::Resolution CurrentResolution() override { return current; }
    void SetResolution(int w, int h, engine::FullScreenMode) override {
        current.width = w, current.height = h;
        set.push_back(current);
    }
    // Nothing to record: the tests read the VSync count from engine::Screen.
    void SetVSyncCount(int) override {}
};

class OptionsTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        // Settings, mixer and screen outlive a single test, so each is cleared before the panels
        // can read it.
        engine::Settings::DeleteAll();
        engine::AudioMixer::Reset();
        engine::Screen::ResetForTests();
        engine::Screen::SetBackend(&display);
        engine::Screen::SetResolution(1920, 1080, engine::FullScreenMode::WINDOWED);
        // Forgets the resize made just above, so that the record holds only what the panels do.
        display.set.clear();
        shop = scene().CreateObject("Shop")->AddComponent<Shop>();
    }
    void TearDown() override {
        // The fake display is a member of this fixture and goes away with it, so the screen must
        // let go of its pointer first.
        engine::Screen::SetBackend(nullptr);
        engine::Screen::ResetForTests();
        CoreFixture::TearDown();
    }
    // Builds one panel and leaves it inactive. Build activates it once both panels exist and know
    // each other, because starting up already applies values that are mirrored.
    Options* Panel(bool mainMenu) {
        engine::GameObject* go = scene().CreateObject(mainMenu ? "Main" : "Urn");
        go->SetActive(false);
        auto* o = go->AddComponent<Options>();
        o->MainMenu = mainMenu;
        auto slider = [&](float min, float max) {
            auto* s = scene().CreateObject("Slider", &go->transform())->AddComponent<engine::Slider>();
            s->minValue = min, s->maxValue = max;
            return s;
        };
        // The frame-rate slider has the same limits, 30 to 360, as the text field.
        o->FPSSlider = slider(30, 360);
        o->FPSSlider->wholeNumbers = true;
        o->ScreenShakeSlider = slider(0, 2);
        o->MasterSlider = slider(0, 1);
        o->MusicSlider = slider(0, 1);
        o->SFXSlider = slider(0, 1);
        o->DialogueSlider = slider(0, 1);
        o->VSyncToggle = scene().CreateObject("VSync", &go->transform())->AddComponent<engine::Toggle>();
        o->UnlockShopToggle = scene().CreateObject("Unlock", &go->transform())->AddComponent<engine::Toggle>();
        o->ScreenResDropdown = scene().CreateObject("Res", &go->transform())->AddComponent<engine::Dropdown>();
        o->FullscreenDropdown = scene().CreateObject("Mode", &go->transform())->AddComponent<engine::Dropdown>();
        o->FPSField = scene().CreateObject("Field", &go->transform())->AddComponent<engine::InputField>();
        o->graphics = scene().CreateObject("Graphics", &go->transform());
        return o;
    }
    void Build() {
        main = Panel(true);
        urn = Panel(false);
        main->otherOptions = urn;
        urn->otherOptions = main;
        main->gameObject()->SetActive(true);
        urn->gameObject()->SetActive(true);
        driver_->RunFrames(1);
    }
    static float Mixer(const char* name) {
        float v = 0.0f;
        engine::AudioMixer::GetFloat(name, v);
        return v;
    }

    FakeDisplay display;
    Shop* shop = nullptr;
    Options* main = nullptr;
    Options* urn = nullptr;
};

TEST_F(OptionsTest, TheStoredValuesAreAppliedAtStartAndTheCapEndsAt60) {
    engine::Settings::SetInt("Settings-FPS", 144);
    engine::Settings::SetInt("Settings-VSYNC", 2);  // anything but 1 is off
    engine::Settings::SetInt("Settings-UnlockShop", 1);
    engine::Settings::SetFloat("Settings-MasterVolume", 0.5f);
    engine::Settings::SetFloat("Settings-ScreenShake", 0.3f);
    Build();
    // The stored 144 does not survive the start: the cap, the stored value and the slider all end
    // at 60.
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Settings::GetInt("Settings-FPS"), 60);
    EXPECT_FLOAT_EQ(urn->FPSSlider->Value(), 60.0f);
    EXPECT_EQ(engine::Screen::VSyncCount(), 0);
    EXPECT_FALSE(urn->VSyncToggle->IsOn());
    EXPECT_TRUE(shop->UnlockAutomatically());
    EXPECT_TRUE(urn->UnlockShopToggle->IsOn());
    EXPECT_NEAR(Mixer("MasterVolume"), 20.0f * std::log(0.5f), 1e-4f);  // about −13.9 dB: natural log
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 0.0f);  // absent: 1, which is 0 dB
    EXPECT_FLOAT_EQ(urn->MasterSlider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(urn->ScreenShakeSlider->Value(), 0.3f);
    EXPECT_FALSE(main->graphics->ActiveSelf());
}

TEST_F(OptionsTest, AChangeIsAppliedStoredAndMirroredOnceEachWay) {
    Build();
    int mainCalls = 0, urnCalls = 0;
    // Subscribed after Build, so the counts leave out calls made during start-up. The counters'
    // addresses serve as distinct listener keys.
    main->MasterSlider->onValueChanged.Subscribe(engine::ListenerKey(&mainCalls), [&](float) { ++mainCalls; });
    urn->MasterSlider->onValueChanged.Subscribe(engine::ListenerKey(&urnCalls), [&](float) { ++urnCalls; });
    urn->MasterSlider->SetValue(0.25f);  // the player drags the urn's slider
    // One call on each side shows that the copy to the main menu's slider does not bounce back to
    // the urn's.
    EXPECT_EQ(urnCalls, 1);
    EXPECT_EQ(mainCalls, 1);
    EXPECT_FLOAT_EQ(main->MasterSlider->Value(), 0.25f);
    EXPECT_NEAR(Mixer("MasterVolume"), 20.0f * std::log(0.25f), 1e-4f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Settings-MasterVolume"), 0.25f);

    main->VSyncToggle->SetIsOn(true);
    EXPECT_TRUE(urn->VSyncToggle->IsOn());
    EXPECT_EQ(engine::Screen::VSyncCount(), 1);
    EXPECT_EQ(engine::Settings::GetInt("Settings-VSYNC"), 1);

    main->SFXSlider->SetValue(0.0f);
    // The logarithm of 0 is minus infinity, so the check accepts either that or a value at or
    // below the mixer's silence level. The bus gain must be exactly 0 in both cases.
    EXPECT_TRUE(std::isinf(Mixer("SFXVolume")) || Mixer("SFXVolume") <= engine::AudioMixer::kSilenceDb);
    EXPECT_EQ(engine::AudioMixer::BusGain(engine::AudioBus::SFX), 0.0f);
}

TEST_F(OptionsTest, TheFrameRateFieldTakesOnlyWholeNumbersFrom30To360) {
    Build();
    // One value below the range, one above it, a word, a number with a letter after it, and an
    // empty field. The cap stays at the 60 set at start; the streamed text names the entry that
    // failed.
    for (const char* refused : {"25", "400", "word", "12x", ""}) {
        urn->FPSField->SetText(refused);
        EXPECT_EQ(engine::Screen::TargetFrameRate(), 60) << refused;
    }
    urn->FPSField->SetText("120");
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 120);
    EXPECT_FLOAT_EQ(main->FPSSlider->Value(), 120.0f);
    EXPECT_EQ(main->FPSField->Text(), "120");
    EXPECT_EQ(engine::Settings::GetInt("Settings-FPS"), 120);
    // The field refuses 400 and keeps the old cap, whereas the slider's handler takes 500 and
    // brings it down to 360.
    main->RefreshChanged(500.0f);  // a slider's value past its range is clamped
    EXPECT_EQ(main->fps, 360);
}

TEST_F(OptionsTest, ResolutionsAreGroupedBySizeAtTheirFastestRateAndAChoiceResizesTheWindow) {
    Build();
    EXPECT_EQ(main->ScreenResDropdown->Options(),
              (std::vector<std::string>{"1280 x 720", "1920 x 1080", "2560 x 1440"}));
    ASSERT_EQ(main->bestResolutions.size(), 3u);
    // 1280 x 720 is listed at 60 and 75, so 75 is kept; 1920 x 1080 keeps 144 over 60 in the same
    // way.
    EXPECT_EQ(main->bestResolutions[0].refreshRateNumerator, 75);
    EXPECT_EQ(main->bestResolutions[1].refreshRateNumerator, 144);
    EXPECT_EQ(main->ScreenResDropdown->Value(), 1);  // the current size
    EXPECT_TRUE(display.set.empty());                // nothing is applied by filling the list
    EXPECT_EQ(main->FullscreenDropdown->Options().size(), 4u);
    EXPECT_EQ(main->FullscreenDropdown->Value(), int(engine::FullScreenMode::WINDOWED));

    main->ScreenResDropdown->SetValue(2);
    // Exactly one resize, although the choice is also copied to the urn's dropdown: the copy must
    // not apply it again.
    ASSERT_EQ(display.set.size(), 1u);
    EXPECT_EQ(display.set[0].width, 2560);
    EXPECT_EQ(urn->ScreenResDropdown->Value(), 2);
    // The index counts the three grouped sizes, not the display's five modes.
    EXPECT_EQ(engine::Settings::GetInt("Settings-ResIndex"), 2);

    // This time the change starts on the urn's panel, to show that dropdowns are mirrored in both
    // directions.
    urn->FullscreenDropdown->SetValue(int(engine::FullScreenMode::FULLSCREEN_WINDOW));
    EXPECT_EQ(engine::Screen::Mode(), engine::FullScreenMode::FULLSCREEN_WINDOW);
    EXPECT_EQ(main->FullscreenDropdown->Value(), 1);
    EXPECT_EQ(engine::Settings::GetInt("Settings-FullscreenIndex"), 1);
}

}  // namespace
