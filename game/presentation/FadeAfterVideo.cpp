/*
 * Waits for the video to start, then for its end or a left click anywhere, and fades and hides the
 * display.
 */
#include "game/presentation/FadeAfterVideo.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void FadeAfterVideo::Start() { StartRoutine(Watch()); }

engine::Routine FadeAfterVideo::Watch() {
    const engine::Handle<engine::VideoPlayer> player = video;
    auto playing = [player] { return player && player->IsPlaying(); };
    // Without this wait, a video that has not started yet would count as over.
    co_await engine::WaitUntil(playing);
    auto over = [player] { return !player || !player->IsPlaying() || engine::Input::GetMouseButtonDown(0); };
    co_await engine::WaitUntil(over);
    if (engine::Image* d = display.Get()) d->CrossFadeAlpha(0.0f, FadeSeconds, false);
    co_await engine::WaitForSeconds(HideDelay);
    if (engine::Image* d = display.Get()) d->gameObject()->SetActive(false);
}
