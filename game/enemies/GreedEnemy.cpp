/*
 * Runs a wager from offer to payout. Init builds the canvas and boxes and subscribes to turn and
 * challenge events; the first player turn opens the wager box under the input lock, its controls
 * set referenceAsset and currentWager, and MakeWager turns those into a live challenge and
 * releases the lock. OnChallengeCompleted then records the payout, and completedChallenge later
 * chooses the closing line in Disappear. His speech passes through Lines, so the dialogue offer
 * comes before the first of it.
 */
#include "game/enemies/GreedEnemy.h"

#include <algorithm>
#include <utility>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/enemies/EnemyLines.h"
#include "game/enemies/GreedChallengeOption.h"
#include "game/modifiers/Challenge.h"
#include "game/modifiers/ChallengeAsset.h"
#include "game/modifiers/ChallengeManager.h"

SOULSHOT_REGISTER(Enemy, GreedEnemy);

namespace {

int Gold() {
    const PointManager* points = PointManager::Instance.Get();
    // Without a point manager the player counts as having no gold.
    return points ? points->CoinCount : 0;
}

void AddCoins(int delta) {
    if (PointManager* points = PointManager::Instance.Get()) points->AddCoins(delta);
}

}  // namespace

// Joins the folder and the script name, so "Won" loads "Dialogue/Greed/Won", then lets the
// dialogue replace the result if it is not owned. Pass `random` as true when the caller shows just
// one of the lines, since it sets how long the replacement stays up.
std::vector<EnemyMessage> GreedEnemy::Lines(const char* script, bool random) {
    return dialogue.Spoken(Script(std::string(DialogueFolder) + script, EnemyLines::Portrait(*this, Portrait)),
                           random);
}

void GreedEnemy::Init() {
    RegisterEnemy(true);
    // The canvas comes first because both boxes hang on it. The challenges are read and the
    // buttons built before the loop below pairs them by index.
    greedCanvas = GreedCanvas::Build(*this);
    dialogue.Init(*this, greedCanvas.Get());
    Listen(EventManager::TurnStarted, this, &GreedEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &GreedEnemy::OnTurnEnded);
    Listen(EventManager::ChallengeCompleted, this, &GreedEnemy::OnChallengeCompleted);
    ReadChallenges();
    BuildWagerBox();
    for (std::size_t i = 0; i < challengeOptions.size(); ++i) {
        GreedChallengeOption* option = challengeOptions[i].Get();
        if (!option) continue;
        // With two challenges listed, indexes 0 and 1 get an asset and the third button is hidden.
        const bool offered = i < greedChallenges.size();
        option->SetChallengeAsset(offered ? greedChallenges[i] : nullptr);
        option->gameObject()->SetActive(offered);
    }
}

void GreedEnemy::ReadChallenges() {
    greedChallenges.clear();
    const auto listed = authoredLists.find(ChallengesField);
    if (listed != authoredLists.end())
        for (const std::string& identifier : listed->second) {
            if (const ChallengeAsset* asset = ChallengeAsset::Find(identifier)) greedChallenges.push_back(asset);
            else engine::Log::Error("The Lord of Greed lists an unknown challenge: " + identifier);
        }
    // A short list is reported but still used. A longer one is fine: the shuffle below decides
    // which of its entries land in the first three places and are offered.
    if (greedChallenges.size() < std::size_t(OfferedChallenges))
        engine::Log::Error("The Lord of Greed has " + std::to_string(greedChallenges.size()) +
                           " wager challenges; his box offers only those.");
    // One uniform key per asset, drawn in list order, then the list ordered by its keys: a shuffle.
    std::vector<std::pair<float, const ChallengeAsset*>> keyed;
    for (const ChallengeAsset* asset : greedChallenges) keyed.emplace_back(engine::Random::Instance().Value(), asset);
    // Only the keys are compared. Keys 0.7, 0.2 and 0.5 for A, B and C give the order B, C, A;
    // equal keys keep their list order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) greedChallenges[i] = keyed[i].second;
}

void GreedEnemy::BuildWagerBox() {
    engine::GameObject* canvas = greedCanvas.Get();
    if (!canvas) return;
    engine::GameObject* box = GreedCanvas::Box(canvas, "WagerBox", glm::vec2(0.0f), glm::vec2(900.0f, 660.0f));
    wagerBox = box;
    GreedCanvas::Text(box, "Title", glm::vec2(0.0f, 280.0f), glm::vec2(860.0f, 70.0f), 46.0f,
                      "<b>Place your wager</b>");
    GreedCanvas::Text(box, "Terms", glm::vec2(0.0f, 225.0f), glm::vec2(860.0f, 50.0f), 28.0f,
                      "Complete the challenge this round and win back twice your wager.");
    const char* names[OfferedChallenges] = {"Challenge1", "Challenge2", "Challenge3"};
    for (int i = 0; i < OfferedChallenges; ++i) {
        // The rows sit at heights 140, 50 and -40. No click callback is passed here because the
        // option component it needs can only be added once the button exists.
        engine::Button* button = GreedCanvas::Button(box, names[i], glm::vec2(0.0f, 140.0f - 90.0f * float(i)),
                                                     glm::vec2(760.0f, 76.0f), "", *this, nullptr);
        auto* option = button->gameObject()->AddComponent<GreedChallengeOption>();
        option->titleText = GreedCanvas::ButtonLabel(button);
        // The callback holds a handle and checks it, so a click after the option is gone does
        // nothing.
        const engine::Handle<GreedChallengeOption> handle(option);
        button->onClick.Subscribe(*this, engine::ListenerKey(option), [handle] {
            if (handle) handle->Select();
        });
        challengeOptions.push_back(option);
    }

    engine::GameObject* controls = GreedCanvas::Box(box, "WagerControls", glm::vec2(0.0f, -135.0f),
                                                    glm::vec2(820.0f, 110.0f));
    controls->GetComponent<engine::Image>()->color.a = 0.0f;
    // The handle covers the whole row of controls, not the slider alone, so showing or hiding it
    // also tells whether the player can stake anything.
    wagerSlider = controls;
    GreedCanvas::Button(controls, "Less", glm::vec2(-360.0f, 0.0f), glm::vec2(80.0f, 80.0f), "-1", *this,
                        [this] { ChangeCoins(-1); });
    engine::Slider* slider = GreedCanvas::Slider(controls, "Slider", glm::vec2(-40.0f, 0.0f), glm::vec2(480.0f, 40.0f),
                                                 float(MinWager), float(MaxWager));
    slider->onValueChanged.Subscribe(*this, engine::ListenerKey(slider), [this](float v) { OnSliderMoved(v); });
    wagerBar = slider;
    GreedCanvas::Button(controls, "More", glm::vec2(280.0f, 0.0f), glm::vec2(80.0f, 80.0f), "+1", *this,
                        [this] { ChangeCoins(1); });
    wagerAmountText = GreedCanvas::Text(controls, "Amount", glm::vec2(370.0f, 0.0f), glm::vec2(90.0f, 80.0f), 52.0f,
                                        "1");
    wagerAmountText->fontStyle = engine::FontStyle::BOLD;

    // The loan button shares the spot of the wager controls; OpenWagerBox shows one or the other,
    // depending on the player's gold.
    loanRequest = GreedCanvas::Button(box, "Loan", glm::vec2(0.0f, -135.0f), glm::vec2(520.0f, 80.0f),
                                      "Request a loan (1 gold)", *this, [this] { RequestLoan(); })
                      ->gameObject();
    confirmButton = GreedCanvas::Button(box, "Confirm", glm::vec2(0.0f, -255.0f), glm::vec2(420.0f, 84.0f),
                                        "Confirm wager", *this, [this] { MakeWager(); })
                        ->gameObject();
    // Confirming needs both a picked challenge and gold to stake. These may come in either order,
    // so SelectChallenge and RequestLoan each check for the other before showing the button.
    confirmButton->SetActive(false);
    box->SetActive(false);
    activeChallenge = GreedCanvas::ActiveChallengePanel(canvas);
}

void GreedEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock();
    if (args.TurnCount == 1) OpenWagerBox();
    // Updated on player turns only, so a challenge completed during another turn counts towards
    // the player turn before it.
    currentTurn = args.TurnCount;
}

void GreedEnemy::OpenWagerBox() {
    // This lock is given back by MakeWager. The two calls must stay paired, or input remains held
    // after the box closes.
    GreedCanvas::LockInput(1);
    GreedCanvas::Show(wagerBox, true);
    currentWager = MinWager;
    ShowWager();
    GreedCanvas::Show(wagerSlider, Gold() > 0);
    GreedCanvas::Show(loanRequest, Gold() == 0);
}

void GreedEnemy::SelectChallenge(const ChallengeAsset* asset) {
    referenceAsset = asset;
    // The null check on `asset` keeps unused buttons, whose own asset is null, from lighting up
    // when nothing is picked.
    for (const engine::Handle<GreedChallengeOption>& option : challengeOptions)
        if (option) GreedCanvas::MarkPicked(option->gameObject(), asset && option->AssetReference == asset);
    if (GreedCanvas::Shown(wagerSlider)) GreedCanvas::Show(confirmButton, true);
}

void GreedEnemy::ChangeCoins(int amount) {
    const int w = currentWager + amount;
    // The stake is capped by the gold in hand as well as by MaxWager. With 3 gold and a wager of
    // 2, dragging the slider to 5 asks for +3, w becomes 5, and the smallest of 5, 3 and 5 leaves
    // 3.
    currentWager = w < MinWager ? MinWager : std::min({w, Gold(), MaxWager});
    ShowWager();
}

void GreedEnemy::OnSliderMoved(float value) { ChangeCoins(int(value) - currentWager); }

void GreedEnemy::ShowWager() {
    if (wagerAmountText) wagerAmountText->SetText(std::to_string(currentWager));
    // The slider shows the wager the clamps left, which may be below where it was dragged.
    if (wagerBar) wagerBar->SetValueWithoutNotify(float(currentWager));
}

void GreedEnemy::RequestLoan() {
    AddCoins(LoanCoins);
    GreedCanvas::Show(loanRequest, false);
    GreedCanvas::Show(wagerSlider, true);
    if (referenceAsset) GreedCanvas::Show(confirmButton, true);
}

void GreedEnemy::MakeWager() {
    if (!referenceAsset || !GreedCanvas::Shown(wagerSlider)) return;
    if (ChallengeManager* challenges = ChallengeManager::Instance.Get())
        referenceChallenge = challenges->CreateChallenge(*referenceAsset);
    else engine::Log::Error("No challenge manager in the scene; the Lord of Greed's wager cannot be won.");
    GreedCanvas::Show(wagerBox, false);
    AddCoins(-currentWager);
    GreedCanvas::LockInput(-1);
    const Challenge* challenge = referenceChallenge.Get();
    // Decided once, right after creation: a challenge whose progress text is empty at this point
    // never shows one. It must be set before ShowChallengeTitle, which reads it.
    updateProgress = challenge && !challenge->GetProgress().empty();
    GreedCanvas::Show(activeChallenge.activeChallenge, true);
    ShowChallengeTitle();
    if (activeChallenge.activeChallengeDesc) activeChallenge.activeChallengeDesc->SetText(referenceAsset->ChallengeDesc);
    // Only the ends of the range draw a remark: 1 plays the low lines, 5 the high ones, and 2 to 4
    // pass in silence.
    if (currentWager == MinWager) Taunt(enemyName, Lines("WagerLow", true), false, GameLevel::GREED);
    else if (currentWager >= MaxWager) Taunt(enemyName, Lines("WagerHigh", true), false, GameLevel::GREED);
}

void GreedEnemy::Update() {
    // The title is rebuilt each update because progress is polled, not announced. When the live
    // challenge goes away, the last title stays.
    if (updateProgress && referenceChallenge) ShowChallengeTitle();
}

void GreedEnemy::ShowChallengeTitle() {
    if (!activeChallenge.activeChallengeText || !referenceAsset) return;
    std::string title = referenceAsset->ChallengeName;
    if (const Challenge* challenge = referenceChallenge.Get(); updateProgress && challenge)
        title += " (" + challenge->GetProgress() + ")";
    activeChallenge.activeChallengeText->SetText(std::move(title));
}

void GreedEnemy::OnChallengeCompleted(Challenge& challenge) {
    // The event reports other challenges too; only the one created for this wager pays.
    if (&challenge != referenceChallenge.Get()) return;
    completedChallenge = true;
    // The stake already left the player's gold in MakeWager, so the full doubled sum is set here:
    // a wager of 3 gives 6.
    if (PointManager* points = PointManager::Instance.Get()) points->WagerGold = float(PayoutFactor * currentWager);
    if (currentTurn != QuietCompletionTurn) {
        engine::Log::Info(std::to_string(currentTurn));
        Taunt(enemyName, Lines("Completed", true), false, GameLevel::GREED);
    }
}

void GreedEnemy::OnTurnEnded(TurnArgs& args) {
    if (IsPlayerTurn(args) && args.LastTurn) GreedCanvas::Show(activeChallenge.activeChallenge, false);
}

engine::Routine GreedEnemy::Appear() {
    PlaceRandomWall();
    // The wall is placed before the base appearance runs, and the music waits until the
    // introduction has been spoken.
    co_await Enemy::Appear();
    co_await IntroDialogue();
    PlayEncounterMusic(FXMusic::GREED, false);
}

engine::Routine GreedEnemy::IntroDialogue() {
    co_await dialogue.Offer();
    if (engine::Settings::HasKey(MetKey)) {
        // Campaigns 1 and 2 use "Return"; from 3 on it is "ReturnLater".
        co_await SpeakRandom(enemyName, Lines(CampaignLevelNumber() > LaterReturnsAfterLevel ? "ReturnLater" : "Return",
                                              true),
                             true, GameLevel::GREED);
        co_return;
    }
    // Gold is counted after the offer, so a player who arrives with 5 and spends 1 on the dialogue
    // has 4 and gets "FirstBroke".
    std::vector<EnemyMessage> script = Lines(Gold() >= RichMeetingGold ? "FirstRich" : "FirstBroke");
    // Only a player who hears him has met him: without the dialogue the first meeting comes again.
    if (dialogue.dialoguePurchased) engine::Settings::SetInt(MetKey, 1);
    co_await Speak(enemyName, std::move(script), true, GameLevel::GREED);
}

engine::Routine GreedEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    // Losing is tested first, so a completed wager changes the line only when the player also won.
    const char* script = !won ? "Lost" : completedChallenge ? "WonCompleted" : "Won";
    co_await SpeakRandom(enemyName, Lines(script, true), true, GameLevel::GREED);
}
