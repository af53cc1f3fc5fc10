/*
 * Plays the tally after a round as one coroutine that awaits its stages in turn, from the heading
 * and count-up to the goal, the product and then failure or the gold rows. The stages share the
 * counted values, the running gold total and the enemies looked up between them. Buttons and
 * clicks do not call the stages: they set next and skip, which the running stage reads.
 * ResetVisuals must come before the fades, because it makes the graphics active at zero alpha, and
 * Close ends both the won and the lost path.
 */
#include "game/presentation/RoundEndScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Mathf.h"
#include "engine/services/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/PointManager.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/PointText.h"
#include "game/progression/UrnScreen.h"

namespace {

// Fades run on real time: the tally reads the same whatever the game's speed.
template <class T>
void FadeTo(const engine::Handle<T>& graphic, float alpha, float seconds) {
    if (T* g = graphic.Get()) g->CrossFadeAlpha(alpha, seconds, true);
}

template <class T>
void FadeUp(const engine::Handle<T>& graphic, float seconds) {
    FadeTo(graphic, 1.0f, seconds);
}

template <class T>
void SetText(const engine::Handle<T>& label, const std::string& text) {
    if (T* l = label.Get()) l->SetText(text);
}

template <class T>
void SetShown(const engine::Handle<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

void SetObjectShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Play(const std::string& name) {
    if (FXManager* fx = FXManager::Instance.Get()) fx->PlaySFX(name, 1.0f);
}

}  // namespace

void RoundEndScreen::Awake() {
    GameScreen::Awake();
    // The list that ResetVisuals, FadeAllOut and Close work through, taken once the base class has
    // woken.
    internalGraphics = graphics;
}

void RoundEndScreen::Update() {
    // A click stays set until the next ResetVisuals, so one click shortens the count-up and also
    // drops the goal and product pauses after it.
    if (engine::Input::GetMouseButtonDown(0)) skip = true;
    // The popped values shrink back to their own size.
    const float dt = engine::Time::UnscaledDeltaTime();
    for (auto& p : popped) {
        p.elapsed += dt;
        // The clamp makes the last step land exactly on scale 1 before the entry is erased below.
        const float t = std::clamp(p.elapsed / PopSeconds, 0.0f, 1.0f);
        if (engine::Label* label = p.label.Get())
            label->transform().SetLocalScale(glm::vec3(PopScale + (1.0f - PopScale) * t));
    }
    std::erase_if(popped, [](const PoppedLabel& p) { return !p.label || p.elapsed >= PopSeconds; });
}

void RoundEndScreen::Next() { next = true; }

void RoundEndScreen::GoEndless() {
    next = true;
    // Ends the wait like Next. The flag also keeps later tallies from offering the victory choice
    // again while it is set.
    if (GameManager* manager = GameManager::Instance.Get()) manager->ContinueEndless = true;
}

void RoundEndScreen::NewRun() {
    next = true;
    if (GameManager* manager = GameManager::Instance.Get()) manager->NewRun = true;
}

void RoundEndScreen::ResetVisuals() {
    for (auto& g : internalGraphics) {
        if (!g) continue;
        // Active but invisible, so a later stage only has to fade a graphic up.
        g->gameObject()->SetActive(true);
        g->SetFadeAlpha(0.0f);
    }
    // These come after the loop, which would switch on again any of them that is also in the
    // graphics list.
    SetShown(demoWishlistText, false);
    SetShown(nextButton, false);
    SetObjectShown(endlessButton, false);
    SetShown(newRunText, false);
    // Clears presses left from earlier, which would otherwise end the first wait or cut the count
    // at once.
    next = false;
    skip = false;
    SetText(finalScoreValueText, "0");
    if (GameUI* ui = GameUI::Instance.Get())
        if (UrnScreen* urn = ui->UrnScreen.Get(); urn && urn->ScreenEnabled()) urn->DisableInstantly();
}

void RoundEndScreen::ShowNextButton() {
    SetShown(nextButton, true);
    FadeUp(nextButton, 1.0f);
}

void RoundEndScreen::HideNextButton() { SetShown(nextButton, false); }

void RoundEndScreen::FadeAllOut(float seconds) {
    for (auto& g : internalGraphics)
        if (g) g->CrossFadeAlpha(0.0f, seconds, true);
}

void RoundEndScreen::Pop(const engine::Handle<engine::Label>& label) {
    engine::Label* l = label.Get();
    if (!l) return;
    l->transform().SetLocalScale(glm::vec3(PopScale));
    // A label popped again, as the final score is at each stage, restarts its shrink; two entries
    // would both set its scale.
    std::erase_if(popped, [&](const PoppedLabel& p) { return p.label.Get() == l; });
    popped.push_back(PoppedLabel{label, 0.0f});
}

void RoundEndScreen::PlayGoldSound() {
    Play("Cash" + std::to_string(engine::Random::Instance().Range(1, GoldSounds + 1)));
}

// Returns at once if next is already set. The callers clear next afterwards, or the following wait
// would end immediately.
engine::Routine RoundEndScreen::WaitForChoice() {
    while (!next && !engine::Input::GetKeyDown(engine::KeyCode::RETURN)) co_await engine::NextFrame();
}

// Takes its own copy of the record because it runs beside the tally and is not awaited. Its pauses
// of 0.4, 0.4 and 0.8 seconds match those of ShowProduct when nothing is skipped.
engine::Routine RoundEndScreen::PlaySFX(RoundEndedArgs args) {
    Play("RoundEndSouls");
    co_await engine::WaitForSeconds(0.4f);
    Play("RoundEndAlbedo");
    co_await engine::WaitForSeconds(0.4f);
    Play("RoundEndRubedo");
    co_await engine::WaitForSeconds(0.8f);
    Play(args.ScoreGained < args.ScoreToAttain ? "BadChord" : "HappyChord");
}

// The record is held by reference and written to on the way, so the caller must keep it alive
// until the routine has finished.
engine::Routine RoundEndScreen::RoundEndRoutine(RoundEndedArgs& args) {
    co_await ShowHeading();
    co_await CountUp();
    co_await ShowGoal(args);
    co_await ShowProduct(args);
    co_await WaitForPlayerToRead();
    // Any result other than a win takes the failure path and pays nothing.
    if (args.Result != RoundResult::WIN) {
        co_await ShowFailure();
    } else {
        co_await ShowGoldHeld();
        // Enemy gold, wager and interest wait for the enemy's final phase, while chrysopoeia is
        // paid after every won phase.
        if (args.FinalPhase) {
            co_await PayEnemyGold(args);
            co_await PayWagerAndInterest();
        }
        co_await PayChrysopoeia(args);
        co_await ShowUpNext(args);
        // The choice is offered after the last boss's final phase, unless the run already goes on
        // endlessly.
        if (args.FinalBoss && args.FinalPhase && !(GameManager::Instance && GameManager::Instance->ContinueEndless))
            co_await OfferVictoryChoice();
    }
    Close();
}

engine::Routine RoundEndScreen::ShowHeading() {
    EnableScreen();
    ResetVisuals();
    FadeUp(scoreText, 1.0f);
    FadeUp(scoreUnderline, 1.0f);
    co_await engine::WaitForSeconds(0.5f);
}

engine::Routine RoundEndScreen::CountUp() {
    // Souls count from 0, Albedo and Rubedo from 1. (One call a graphic: g++ 12 rejects braced lists inside a
    // coroutine.)
    FadeUp(soulsImage, 0.5f);
    FadeUp(albedoImage, 0.5f);
    FadeUp(rubedoImage, 0.5f);
    FadeUp(soulsValueText, 0.5f);
    FadeUp(albedoValueText, 0.5f);
    FadeUp(rubedoValueText, 0.5f);
    SetText(soulsValueText, "0");
    PointManager* points = PointManager::Instance.Get();
    // Without a point manager the values are 0, 1 and 1, so the multipliers change nothing.
    soulsValue = points ? points->SoulCount : 0.0f;
    albedoValue = points ? points->AlbedoCount : 1.0f;
    rubedoValue = points ? points->RubedoCount : 1.0f;
    float f = 0.0f;
    bool skipped = false;
    while (f <= 1.0f) {
        f += CountUpRate * engine::Time::DeltaTime();
        // The last pass goes beyond 1 and is clamped, so the labels end on the exact values. An
        // albedoValue of 5 reads 3 at the halfway point.
        const float c = std::clamp(f, 0.0f, 1.0f);
        SetText(soulsValueText, PointText::AbbreviateInt(soulsValue * c));
        SetText(albedoValueText, PointText::AbbreviateInt(1.0f + (albedoValue - 1.0f) * c));
        SetText(rubedoValueText, PointText::AbbreviateInt(1.0f + (rubedoValue - 1.0f) * c));
        co_await engine::WaitForEndOfFrame();
        // A click cuts the count to its last twentieth, once.
        if (skip && !skipped) {
            // Since skip stays set, f would be put back on every frame without this flag and the
            // loop might never end.
            skipped = true;
            f = SkipProgress;
        }
    }
}

engine::Routine RoundEndScreen::ShowGoal(RoundEndedArgs& args) {
    FadeUp(scoreDivider, 1.0f);
    SetText(scoreNeededValueText, PointText::AbbreviateInt(args.ScoreToAttain));
    FadeUp(scoreNeededValueText, 1.0f);
    FadeUp(finalScoreValueText, 0.5f);
    if (!skip) co_await engine::WaitForSeconds(0.1f);
}

void RoundEndScreen::ShowStage(float product, const engine::Handle<engine::Label>& value, bool reached) {
    // The stage's running product and the value that went into it pop together.
    SetText(finalScoreValueText, PointText::AbbreviateInt(product));
    Pop(finalScoreValueText);
    Pop(value);
    if (engine::Label* l = finalScoreValueText.Get()) l->color = reached ? greenScore : redScore;
}

engine::Routine RoundEndScreen::ShowProduct(RoundEndedArgs& args) {
    // The product stage by stage, green once it reaches the goal; the sounds keep their own beat beside it.
    PointManager* points = PointManager::Instance.Get();
    const float goal = float(args.ScoreToAttain);
    const float currentSouls = points ? points->SoulCount : soulsValue;
    ShowStage(soulsValue, soulsValueText, currentSouls >= goal);
    // Started rather than awaited, so a click shortens the visuals without cutting the sounds.
    StartRoutine(PlaySFX(args));
    const float ratio = PointManager::GoalRatio(rubedoValue * (albedoValue * soulsValue), goal);
    // Tested from the highest tier down, so at most one effect shows; below Tier1Ratio there is
    // none.
    if (ratio >= Tier3Ratio) SetObjectShown(t3FX, true);
    else if (ratio >= Tier2Ratio) SetObjectShown(t2FX, true);
    else if (ratio >= Tier1Ratio) SetObjectShown(t1FX, true);
    if (!skip) co_await engine::WaitForSeconds(0.4f);
    // With 100 souls, albedo 3, rubedo 2 and a goal of 500, the stages read 100 and 300 in red,
    // then 600 in green.
    const float withAlbedo = soulsValue * albedoValue;
    ShowStage(withAlbedo, albedoValueText, withAlbedo >= goal);
    if (!skip) co_await engine::WaitForSeconds(0.4f);
    const float withRubedo = soulsValue * albedoValue * rubedoValue;
    ShowStage(withRubedo, rubedoValueText, withRubedo >= goal);
    if (!skip) co_await engine::WaitForSeconds(0.8f);
}

engine::Routine RoundEndScreen::WaitForPlayerToRead() {
    ShowNextButton();
    co_await WaitForChoice();
    HideNextButton();
    // Cleared here so the press does not also end the next wait.
    next = false;
    SetObjectShown(t1FX, false);
    SetObjectShown(t2FX, false);
    SetObjectShown(t3FX, false);
    FadeAllOut(0.2f);
    // Lets frames pass, so the Return press that ended this wait is not read again by the next
    // one.
    co_await engine::WaitForSeconds(0.1f);
    GameManager* manager = GameManager::Instance.Get();
    // Looked up once for the stages that follow: PayEnemyGold uses current and ShowUpNext uses e.
    // Both are null without a manager.
    current = manager ? manager->GetCurrentEnemy() : nullptr;
    e = manager ? manager->GetNextEnemy() : nullptr;
}

engine::Routine RoundEndScreen::ShowFailure() {
    // A lost round earns nothing; the player may start over from here.
    SetText(victoryText, "FAILURE");
    FadeUp(victoryText, 1.0f);
    ShowNextButton();
    SetShown(newRunText, true);
    FadeUp(newRunText, 1.0f);
    // The new-run button ends this wait too, after setting its flag on the run.
    co_await WaitForChoice();
    next = false;
}

void RoundEndScreen::AddToGoldShown(std::int64_t gold) {
    // Only the total on screen; the point manager's coins are not changed here.
    finalGold += gold;
    SetText(finalGoldText, PointText::AbbreviateInt(finalGold));
}

engine::Routine RoundEndScreen::ShowGoldHeld() {
    PointManager* points = PointManager::Instance.Get();
    // ResetVisuals switched the title on with the other graphics, so it is switched off again when
    // there is no wager.
    SetShown(wagerTitle, points && points->WagerGold > 0.0f);
    co_await engine::WaitForSeconds(0.25f);
    FadeUp(mainDivider, 1.0f);
    FadeUp(goldTitle, 0.5f);
    FadeUp(goldUnderline, 0.5f);
    // Starts over, since the total is kept from the previous tally.
    finalGold = 0;
    // A negative coin count is shown as 0.
    AddToGoldShown(std::max(points ? points->CoinCount : 0, 0));
    FadeUp(finalGoldText, 1.0f);
    // Coin 4 belongs to the total; 0 to 3 belong to enemy gold, wager, interest and chrysopoeia,
    // so the list needs five entries.
    FadeUp(goldCoin[4], 1.0f);
    FadeUp(goldDivider, 1.0f);
}

engine::Routine RoundEndScreen::PayEnemyGold(RoundEndedArgs& args) {
    // Written into the record, which the point manager pays when the round's end is announced.
    PointManager* points = PointManager::Instance.Get();
    // Replaces what the record held, with 0 when there is no point manager.
    args.GoldToAward = points ? points->GetEnemyGold(current.Get()) : 0;
    SetText(winGoldText, "+" + std::to_string(args.GoldToAward));
    FadeUp(winGoldText, 0.5f);
    FadeUp(winTitle, 0.5f);
    FadeUp(goldCoin[0], 1.0f);
    PlayGoldSound();
    AddToGoldShown(args.GoldToAward);
    co_await engine::WaitForSeconds(0.4f);
}

engine::Routine RoundEndScreen::PayWagerAndInterest() {
    PointManager* points = PointManager::Instance.Get();
    const float wager = points ? points->WagerGold : 0.0f;
    // Without a wager the row and its pause are left out, whereas interest is shown even when it
    // is 0.
    if (wager > 0.0f) {
        SetText(wagerText, "+" + PointText::PlainFloat(wager));
        FadeUp(wagerText, 0.5f);
        FadeUp(wagerTitle, 0.5f);
        FadeUp(goldCoin[1], 1.0f);
        PlayGoldSound();
        // The row shows the wager's fraction but the total takes a whole number: 7.25 reads
        // "+7.25" and adds 7.
        AddToGoldShown(engine::Mathf::RoundToInt(wager));
        co_await engine::WaitForSeconds(0.4f);
    }
    const int interest = points ? points->GetInterest() : 0;
    SetText(interestText, "+" + std::to_string(interest));
    FadeUp(interestText, 0.5f);
    FadeUp(interestTitle, 0.5f);
    FadeUp(goldCoin[2], 1.0f);
    PlayGoldSound();
    AddToGoldShown(interest);
    co_await engine::WaitForSeconds(0.4f);
}

engine::Routine RoundEndScreen::PayChrysopoeia(RoundEndedArgs& args) {
    // Every won round pays for how far it passed its goal.
    PlayGoldSound();
    PointManager* points = PointManager::Instance.Get();
    // Uses the score in the record, not the product counted up on screen.
    const float goldRatio = PointManager::GoalRatio(float(args.ScoreGained), float(args.ScoreToAttain));
    const int chrysopoeia = points ? points->GetChrysopoeiaGold(goldRatio) : 0;
    SetText(chrysopoeiaText, "+" + std::to_string(chrysopoeia));
    FadeUp(chrysopoeiaText, 0.5f);
    FadeUp(chrysopoeiaTitle, 0.5f);
    FadeUp(goldCoin[3], 1.0f);
    AddToGoldShown(chrysopoeia);
    co_await engine::WaitForSeconds(0.4f);
}

engine::Routine RoundEndScreen::ShowUpNext(RoundEndedArgs& args) {
    // After the campaign's very last phase nobody comes next.
    if (!(args.FinalBoss && args.FinalPhase)) {
        if (Enemy* upNext = e.Get()) {
            std::string name = upNext->GetEnemyName();
            // Added while the enemy still has phases to come; currentPhase counts from zero, so 1
            // reads "Phase 2".
            if (!args.FinalPhase) name += "\nPhase " + std::to_string(upNext->currentPhase + 1);
            SetText(nextNameText, name);
            GameManager* manager = GameManager::Instance.Get();
            SetText(upNextScoreText, PointText::AbbreviateInt(manager ? manager->GetNextScore() : 0.0f));
        }
        FadeUp(upNextText, 1.0f);
        FadeUp(upNextUnderline, 1.0f);
        FadeUp(nextNameText, 1.0f);
        FadeUp(nextImage, 1.0f);
        FadeUp(upNextScoreText, 1.0f);
    }
    // Shown even when nobody comes next, because the player still has to confirm the gold rows.
    ShowNextButton();
    co_await WaitForChoice();
    HideNextButton();
    next = false;
}

engine::Routine RoundEndScreen::OfferVictoryChoice() {
    // The endless and new-run buttons also end the wait, each setting its own flag on the run.
    FadeAllOut(0.2f);
    // Gives the 0.2 second fade-out time to finish before the victory text appears.
    co_await engine::WaitForSeconds(0.5f);
    SetText(victoryText, "VICTORY");
    FadeUp(victoryText, 1.0f);
    if (endlessButton) {
        endlessButton->SetActive(true);
        // The button is held as an object rather than a graphic, so the graphics under it are
        // faded one by one.
        for (engine::Graphic* g : endlessButton->GetComponentsInChildren<engine::Graphic>(true))
            g->CrossFadeAlpha(1.0f, 1.0f, true);
    }
    SetShown(newRunText, true);
    FadeUp(newRunText, 1.0f);
    ShowNextButton();
    co_await WaitForChoice();
    next = false;
}

void RoundEndScreen::Close() {
    // Alpha drops to zero at once rather than fading, before the screen is disabled.
    for (auto& g : internalGraphics)
        if (g) g->SetFadeAlpha(0.0f);
    DisableScreen();
}
