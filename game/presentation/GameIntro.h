#pragma once
#include <array>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

// The opening sequence before the main menu: the maker's logo, five story panels of pictures and texts on a fixed
// timetable, a fade to black, then the music. A click during the logo hurries the logo; from one second into the
// first panel a click skips the rest.
class GameIntro : public engine::Component {
public:
    static constexpr float AudioVolume = 0.2f;  // the intro sound's volume before its fade-out
    static constexpr float CanSkipAfter = 1.0f;  // seconds into panel 1 from which a click skips

    engine::Handle<engine::GameObject> introParent;
    engine::Handle<engine::AudioSource> introAudio;
    engine::Handle<engine::Image> logoBackground, logo, fadeToBlack;
    engine::Handle<engine::Label> panel1Text;
    engine::Handle<engine::Image> panel1Opus;
    engine::Handle<engine::Label> panel2Text1, panel2Text2, panel2Text3;
    engine::Handle<engine::Image> panel2Gold1, panel2Gold2, panel2Head;
    std::array<engine::Handle<engine::Image>, 6> cascadingHeads;
    engine::Handle<engine::Image> panel3Image;
    engine::Handle<engine::Label> panel3Text;
    engine::Handle<engine::Image> panel4Image1, panel4Image2, panel4Image3;
    engine::Handle<engine::Label> panel4Text1;
    engine::Handle<engine::Label> panel5Text1, panel5Text2;
    engine::Handle<engine::RectTransform> panel5TextParent;

    bool Skipped() const { return skipped; }
    bool CanSkip() const { return canSkip; }
    bool IntroSkip() const { return introSkip; }
    bool Ending() const { return cancelling; }

    void Awake() override;
    void Update() override;

    engine::Routine Intro();
    engine::Routine Cancel();

private:
    engine::Routine Logo();
    engine::Routine Panel1();
    engine::Routine Panel2();
    engine::Routine Panel3And4();
    engine::Routine Panel5();
    void StartCancel();

    engine::RoutineHandle introRoutine;
    bool skipped = false;
    bool canSkip = false;
    bool introSkip = false;
    bool cancelling = false;  // the ending has begun
};
