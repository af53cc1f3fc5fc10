/*
 * Runs the dialogue box. A conversation enters through DisplayMessage, which replaces the current
 * one, or as a routine the caller waits on; both lead to DisplayMessageRoutine, which opens the
 * box, types the lines in turn, dissolves the panel and hides it. Meanwhile Update watches
 * PlayingSound and SoundProfile and voices the typing with random snippets, whose playback time
 * also drives the portrait's hop. The typing flag keeps a second routine from writing into a box
 * in use.
 */
#include "game/presentation/EnemyScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/services/Random.h"
#include "game/presentation/DissipateUI.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TypeOverTime.h"
#include "game/presentation/WrathTypeOverTime.h"
#include "game/progression/UrnScreen.h"

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

EnemyScreen::EnemyScreen() : source(std::make_unique<engine::AudioVoice>()) {
    source->SetBus(engine::AudioBus::DIALOGUE);
}

EnemyScreen::~EnemyScreen() = default;

float EnemyScreen::DefaultHopCurve(float t) {
    // One hop per snippet: up and back down to rest.
    float clamped = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    // Gives 1 at t = 0, 2 at t = 0.5 and 1 again at t = 1; Hop subtracts the 1 to get the height.
    return 1.0f + std::sin(clamped * 3.14159265f);
}

void EnemyScreen::Start() {
    // The rest positions must be read before the first hop moves a portrait, as Hop offsets from
    // them.
    if (minimizedPortrait) defaultMinimizedPos = PortraitPosition(*minimizedPortrait);
    if (fullscreenPortrait) defaultFullscreenPos = PortraitPosition(*fullscreenPortrait);
}

glm::vec3 EnemyScreen::PortraitPosition(const engine::GameObject& portrait) const {
    if (auto* rect = portrait.GetComponent<engine::RectTransform>()) return glm::vec3(rect->anchoredPosition, 0.0f);
    return portrait.transform().LocalPosition();
}

// Writes the same property PortraitPosition reads, so a rest position can be put back unchanged.
void EnemyScreen::PlacePortrait(engine::GameObject& portrait, glm::vec3 position) {
    if (auto* rect = portrait.GetComponent<engine::RectTransform>())
        rect->anchoredPosition = glm::vec2(position);
    else
        portrait.transform().SetLocalPosition(position);
}

void EnemyScreen::ShowPicture(bool fullscreenBox, const std::string& sprite) {
    (fullscreenBox ? fullscreenImageSprite : minimizedImageSprite) = sprite;
    engine::GameObject* object = (fullscreenBox ? fullscreenImage : minimizedImage).Get();
    engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
    std::string& shown = fullscreenBox ? shownFullscreenPicture : shownMinimizedPicture;
    if (!image || shown == sprite) return;
    // Recorded before the load, so a missing picture is not tried again for each following line
    // that names it.
    shown = sprite;
    // A picture that is missing leaves the image a plain panel in its colour (the load logs it).
    image->texture = sprite.empty() ? nullptr : engine::Texture::Load(sprite);
    // A picture shows as drawn: untinted, and over nothing of the stand-in face the box is built with.
    const glm::vec3 standIn = placeholderTints.try_emplace(object, glm::vec3(image->color)).first->second;
    const bool picture = image->texture != nullptr;
    image->color = glm::vec4(picture ? glm::vec3(1.0f) : standIn, image->color.a);
    for (std::size_t i = 0; i < object->transform().ChildCount(); ++i)
        if (engine::Transform* child = object->transform().GetChild(i)) child->gameObject().SetActive(!picture);
}

void EnemyScreen::SetContentRectOffsetMin(glm::vec2 offset) {
    contentRectOffsetMin = offset;
    engine::RectTransform* rect = contentRect.Get();
    if (!rect) return;
    // The current lower-left corner relative to the lower anchor; move it to `offset` and keep the upper-right.
    glm::vec2 current = rect->anchoredPosition - rect->sizeDelta * rect->pivot;
    // With the corner at 10 and offset 0, delta is -10: the size grows by 10 and, at pivot 0.5,
    // the position moves by -5, so the upper edge stays where it was.
    glm::vec2 delta = offset - current;
    rect->sizeDelta -= delta;
    rect->anchoredPosition += delta * (glm::vec2(1.0f) - rect->pivot);
}

bool EnemyScreen::UrnOpen() const {
    return GameUI::Instance && GameUI::Instance->UrnScreen && GameUI::Instance->UrnScreen->ScreenEnabled();
}

engine::Routine EnemyScreen::WaitForUrn() {
    if (UrnOpen()) co_await engine::WaitWhile([this] { return UrnOpen(); });
}

void EnemyScreen::StopTypewriters() {
    if (descTextMinimized) descTextMinimized->Stop();
    if (descTextFullscreen) descTextFullscreen->Stop();
    if (descTextWrath) descTextWrath->Stop();
}

void EnemyScreen::DisplayMessage(std::string name, std::vector<EnemyMessage> messages, bool fullscreenBox,
                                 GameLevel soundProfile) {
    if (currentRoutine) {
        StopRoutine(currentRoutine);
        // The line it was typing dies with it; nothing of that line may go on driving the voice or taking clicks.
        StopTypewriters();
    }
    // A stopped routine never reaches its own reset; left true, the flag would keep the new
    // routine waiting forever.
    typing = false;
    currentRoutine =
        StartRoutine(DisplayMessageRoutine(std::move(name), std::move(messages), fullscreenBox, false, soundProfile));
}

std::size_t EnemyScreen::DrawLine(std::size_t count) {
    // The upper bound is exclusive, so count must be at least 1; both callers turn empty lists
    // away first.
    return std::size_t(engine::Random::Instance().Range(0, int(count)));
}

void EnemyScreen::DisplayRandomMessage(std::string name, std::vector<EnemyMessage>& messages, bool fullscreenBox,
                                       GameLevel soundProfile) {
    if (messages.empty()) {
        engine::Log::Warning("No lines to pick from for " + name);
        return;
    }
    // A reference, so the new ExpireTime also stays in the caller's list; the routine itself gets
    // a copy of the line.
    EnemyMessage& line = messages[DrawLine(messages.size())];
    line.ExpireTime = RandomLineExpire;
    DisplayMessage(std::move(name), {line}, fullscreenBox, soundProfile);
}

engine::Routine EnemyScreen::DisplayRandomMessageRoutine(std::string name, std::vector<EnemyMessage>& messages,
                                                         bool fullscreenBox, GameLevel soundProfile) {
    // Picked here, before the routine first waits, so the caller's list is not read after this call returns.
    if (messages.empty()) {
        engine::Log::Warning("No lines to pick from for " + name);
        // The caller still gets a routine to wait on; without lines it opens the box and goes
        // straight on to closing it.
        return DisplayMessageRoutine(std::move(name), {}, fullscreenBox, false, soundProfile);
    }
    EnemyMessage& line = messages[DrawLine(messages.size())];
    line.ExpireTime = RandomLineExpire;
    return DisplayMessageRoutine(std::move(name), {line}, fullscreenBox, false, soundProfile);
}

void EnemyScreen::SetPortrait(const EnemyMessage& line, bool fullscreenBox) {
    // Reads the member that DisplayMessageRoutine sets before its first line. ENVY shows its own
    // object in place of both images, and the routine's end puts them back.
    if (SoundProfile == GameLevel::ENVY) {
        SetActive(minimizedImage, false);
        SetActive(fullscreenImage, false);
        SetActive(fullscreenBox ? envyFullscreen : envyMinimized, true);
        return;
    }
    ShowPicture(fullscreenBox, line.Sprite.empty() ? (fullscreenBox ? fullscreenSprite : minimizedSprite) : line.Sprite);
}

engine::Routine EnemyScreen::DisplayMessageRoutine(std::string name, std::vector<EnemyMessage> messages,
                                                   bool fullscreenBox, bool wrath, GameLevel soundProfile) {
    co_await WaitForUrn();
    SoundProfile = soundProfile;
    fullscreen = fullscreenBox;
    ShowGraphics(true);
    // Matters for routines awaited directly, which, unlike DisplayMessage, do not stop the one in
    // progress.
    if (typing) co_await engine::WaitWhile([this] { return typing; });

    typing = true;
    SetActive(fullscreenBox ? fullscreenContent : minimizedContent, true);
    if (engine::Label* nameText = (fullscreenBox ? nameTextFullscreen : nameTextMinimized).Get()) ShowName(*nameText, name);
    if (descTextMinimized) descTextMinimized->Clear();
    if (descTextFullscreen) descTextFullscreen->Clear();
    if (descTextWrath) descTextWrath->Clear();
    SetContentRectOffsetMin(glm::vec2(0.0f));

    if (wrath) {
        SetActive(wrathContent, true);
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const EnemyMessage& line = messages[i];
            ShowPicture(true, line.Sprite.empty() ? fullscreenSprite : line.Sprite);
            if (descTextWrath)
                co_await descTextWrath->Type(line.Message, line.ClickToContinue, line.ExpireTime,
                                             i == 0 ? FirstLineDelay : 0.0f);
            // The urn screen may have opened during the line; the next line, or the closing, waits
            // until it is shut.
            co_await WaitForUrn();
        }
        // Started on wrathUI without waiting, so it dissolves alongside the full-screen panel
        // awaited next.
        if (wrathUI && wrathUI->IsActiveAndEnabled()) wrathUI->StartRoutine(wrathUI->DissipateOut());
        if (fullscreenUI) co_await fullscreenUI->DissipateOut();
        SetActive(wrathContent, false);
        if (wrathUI) wrathUI->gameObject()->SetActive(false);
        SetActive(fullscreenContent, false);
    } else {
        TypeOverTime* typewriter = (fullscreenBox ? descTextFullscreen : descTextMinimized).Get();
        // Only the first line gets FirstLineDelay; later ones start with a delay of 0.
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const EnemyMessage& line = messages[i];
            SetPortrait(line, fullscreenBox);
            if (typewriter)
                co_await typewriter->Type(line.Message, line.ClickToContinue, line.ExpireTime,
                                          i == 0 ? FirstLineDelay : 0.0f);
            co_await WaitForUrn();
        }
        DissipateUI* dissolve = (fullscreenBox ? fullscreenUI : minimizedUI).Get();
        // Awaited before the content is switched off, or the dissolve would never be seen.
        if (dissolve) co_await dissolve->DissipateOut();
        SetActive(fullscreenBox ? fullscreenContent : minimizedContent, false);
        // Undoes the ENVY swap, so a later conversation with another profile finds its image
        // active.
        SetActive(minimizedImage, true);
        SetActive(fullscreenImage, true);
        SetActive(envyFullscreen, false);
        SetActive(envyMinimized, false);
    }
    // Releases a routine waiting on the flag.
    typing = false;
    PlayingSound = false;
    source->Stop();
}

bool EnemyScreen::DisplayingMessage() const {
    // Follows the content objects, so it stays true through the closing dissolve but is not yet
    // true while a first conversation waits for the urn.
    return (minimizedContent && minimizedContent->ActiveSelf()) ||
           (fullscreenContent && fullscreenContent->ActiveSelf());
}

void EnemyScreen::ShowGraphics(bool b) {
    graphicsAlpha = b ? 1.0f : 0.0f;
    // The colour's alpha, as the screen's own ramp and instant close write it, so this undoes DisableInstantly.
    // Every graphic below the box now, also those made after it woke.
    for (engine::Graphic* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetAlpha(graphicsAlpha);
}

void EnemyScreen::EnableWrathContent() {
    if (wrathUI) wrathUI->gameObject()->SetActive(true);
}

// Clips are numbered from 1 and the upper bound is exclusive: a count of 3 draws 1 to 3. The
// redraw avoids the previous clip and is skipped for a single clip, where it would never end. The
// profile must be in ClipCount, as at() throws otherwise.
int EnemyScreen::DrawClip(GameLevel profile) {
    int count = ClipCount.at(profile);
    engine::Random& random = engine::Random::Instance();
    int n = random.Range(1, count + 1);
    while (count > 1 && n == lastSFXID) n = random.Range(1, count + 1);
    return n;
}

void EnemyScreen::PlayClip(GameLevel profile, int n) {
    std::string level = GameLevelName(profile);
    // For a level named L and n = 2 the path is SFX/L/L2.
    source->SetClip(engine::AudioClip::Load("SFX/" + level + "/" + level + std::to_string(n)));
    if (source->Clip()) source->Play();
}

void EnemyScreen::PlayOneShot(GameLevel profile) {
    auto it = ClipCount.find(profile);
    if (it == ClipCount.end() || it->second < 1) return;
    // Drawn without regard to lastSFXID, so it may repeat the last clip and does not affect the
    // next DrawClip.
    PlayClip(profile, engine::Random::Instance().Range(1, it->second + 1));
}

void EnemyScreen::Hop(bool cutAtFraction) {
    // Only a fraction of the clip counts: for 2 s at 0.5, played is 1 s, so 0.25 s in gives t =
    // 0.25.
    float played = source->Length() * currentClipTime;
    // A clip (or a played fraction) of no length counts as finished rather than dividing by zero.
    float t = played > 0.0f ? source->Time() / played : 1.0f;
    bool big = fullscreen;
    engine::GameObject* portrait = (big ? fullscreenPortrait : minimizedPortrait).Get();
    if (portrait) {
        float h = big ? portraitHopMultiplier : portraitHopMultiplier * 0.5f;
        glm::vec3 rest = big ? defaultFullscreenPos : defaultMinimizedPos;
        // Placed from the rest position rather than the current one, so hops do not add up; the
        // small box hops half as high.
        PlacePortrait(*portrait, rest + glm::vec3(0.0f, (portraitHopCurve(t) - 1.0f) * h, 0.0f));
    }
    // Stopping the voice is what makes Update draw the next snippet while typing goes on.
    if (cutAtFraction && t >= 1.0f) source->Stop();
}

void EnemyScreen::Update() {
    auto count = ClipCount.find(SoundProfile);
    auto times = ClipTimes.find(SoundProfile);
    // Both tables must know the profile; this guards at() in DrawClip and the read of times below.
    bool voiced = count != ClipCount.end() && times != ClipTimes.end() && count->second >= 1;
    if (PlayingSound && voiced) {
        if (source->IsPlaying()) {
            Hop(true);
            source->SetVolume(1.0f);
        } else {
            int n = DrawClip(SoundProfile);
            PlayClip(SoundProfile, n);
            // A fresh fraction for each snippet varies how much of it is heard before Hop cuts it.
            currentClipTime = engine::Random::Instance().Range(times->second.first, times->second.second);
            lastSFXID = n;
        }
    } else if (source->IsPlaying()) {
        // Typing has ended: the snippet plays out to its end rather than stopping at its drawn fraction.
        Hop(false);
    }
}

void EnemyScreen::ShowName(engine::Label& label, const std::string& name) {
    // Remembers the label's size from the first call; starting from an already shrunk size would
    // make names smaller each time.
    const float own = nameFontSizes.try_emplace(&label, label.fontSize).first->second;
    // Restored before measuring, so a short name after a long one returns to full size.
    label.fontSize = own;
    label.SetText(name);
    const auto* rect = label.gameObject()->GetComponent<engine::RectTransform>();
    const float room = rect ? rect->LocalRect().Size().x : 0.0f;
    const float needed = label.PreferredWidth();
    // Width is taken to grow with font size: at size 40, a name needing 250 in a room of 200 drops
    // to 32. A room of 0 leaves the size alone.
    if (room > 0.0f && needed > room) label.fontSize = own * room / needed;
}
