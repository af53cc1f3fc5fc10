/*
 * Runs a phased encounter in which the enemy speaks, imposes a challenge and sells the removal of
 * its wall. Init builds the canvas, dialogue and boxes, then listens for turns and shots. The
 * first player turn of a round opens what belongs to the phase: a taunt, the challenge box or the
 * wall offer, and the boxes lock the input until answered. The chosen challengeID and the
 * challengeValue taken from the gold spent then drive the losses in OnTurnEnded and Update and the
 * resistance given in OnPieceFired. firedPiece marks the round's first shot and lets the timed
 * loss run.
 */
#include "game/enemies/CEOOfHellEnemy.h"

#include <utility>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/PointManager.h"
#include "game/enemies/EnemyLines.h"
#include "game/presentation/EnemyScreen.h"

SOULSHOT_REGISTER(Enemy, CEOOfHellEnemy);

namespace {

const char* const kPanelTexts[3] = {"Lose X Albedo at the end of every turn.", "Lose X Souls every 2 seconds.",
                                    "+X Resistance"};

}  // namespace

std::string CEOOfHellEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1) return "The CEO of Hell watches you very closely.";
    if (phase == 2) return "The CEO of Hell confronts you with a challenge.";
    return "The CEO of Hell shows you what real power is.";
}

// The resistance line halves the value once more, in whole numbers: a value of 12 reads +6%, a
// value of 1 reads +0%.
std::array<std::string, 3> CEOOfHellEnemy::ChallengeTexts(int value) {
    const std::string loss = std::to_string(LossPerValue * value);
    return {"Lose " + loss + " Albedo Every Turn", "Lose " + loss + " Souls Every Second",
            "+" + std::to_string(value / 2) + "% Resistance"};
}

std::vector<EnemyMessage> CEOOfHellEnemy::Lines(const char* script, bool random) {
    return dialogue.Spoken(Script(std::string(DialogueFolder) + script, EnemyLines::Portrait(*this, Portrait)),
                           random);
}

void CEOOfHellEnemy::Init() {
    RegisterEnemy(true);
    // The canvas comes first: both the dialogue and the boxes are built on it.
    greedCanvas = GreedCanvas::Build(*this);
    dialogue.Init(*this, greedCanvas.Get());
    BuildBoxes();
    Listen(EventManager::TurnStarted, this, &CEOOfHellEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &CEOOfHellEnemy::OnTurnEnded);
    Listen(EventManager::PieceFired, this, &CEOOfHellEnemy::OnPieceFired);
}

void CEOOfHellEnemy::BuildBoxes() {
    engine::GameObject* canvas = greedCanvas.Get();
    if (!canvas) return;
    engine::GameObject* box = GreedCanvas::Box(canvas, "ChallengeBox", glm::vec2(0.0f), glm::vec2(900.0f, 640.0f));
    challengeBox = box;
    GreedCanvas::Text(box, "Title", glm::vec2(0.0f, 265.0f), glm::vec2(860.0f, 70.0f), 46.0f,
                      "<b>" + enemyName + "</b>");
    subtitleText = GreedCanvas::Text(box, "Subtitle", glm::vec2(0.0f, 190.0f), glm::vec2(860.0f, 90.0f), 32.0f);
    const char* names[3] = {"Challenge1", "Challenge2", "Challenge3"};
    engine::Handle<engine::Label>* texts[3] = {&challenge1Text, &challenge2Text, &challenge3Text};
    for (int i = 0; i < 3; ++i) {
        // Ids start at 1 and are captured by value, since the click comes after the loop has
        // ended. The rows sit 95 apart, at y 85, -10 and -105.
        const int id = i + 1;
        engine::Button* button = GreedCanvas::Button(box, names[i], glm::vec2(0.0f, 85.0f - 95.0f * float(i)),
                                                     glm::vec2(760.0f, 80.0f), "", *this,
                                                     [this, id] { SelectChallenge(id); });
        *texts[i] = GreedCanvas::ButtonLabel(button);
    }
    confirmButton = GreedCanvas::Button(box, "Confirm", glm::vec2(0.0f, -235.0f), glm::vec2(420.0f, 84.0f),
                                        "Accept challenge", *this, [this] { ConfirmChallenge(); })
                        ->gameObject();
    // Hidden until SelectChallenge has received a choice, so there is nothing to accept
    // beforehand.
    confirmButton->SetActive(false);
    box->SetActive(false);

    engine::GameObject* soul = GreedCanvas::Box(canvas, "BuySoulBox", glm::vec2(0.0f), glm::vec2(860.0f, 380.0f));
    buySoulBox = soul;
    GreedCanvas::Text(soul, "Title", glm::vec2(0.0f, 120.0f), glm::vec2(820.0f, 70.0f), 46.0f,
                      "<b>" + enemyName + "</b>");
    GreedCanvas::Text(soul, "Offer", glm::vec2(0.0f, 25.0f), glm::vec2(820.0f, 110.0f), 34.0f,
                      "My wall stands between you and my soul. For 10 gold, I will take it away.");
    GreedCanvas::Button(soul, "Pay", glm::vec2(-190.0f, -115.0f), glm::vec2(320.0f, 84.0f), "Pay 10 gold", *this,
                        [this] { PurchaseSoul(1); });
    GreedCanvas::Button(soul, "Decline", glm::vec2(190.0f, -115.0f), glm::vec2(320.0f, 84.0f), "Decline", *this,
                        [this] { PurchaseSoul(0); });
    soul->SetActive(false);
    activeChallenge = GreedCanvas::ActiveChallengePanel(canvas);
}

engine::Routine CEOOfHellEnemy::Appear() {
    PlayEncounterMusic(FXMusic::GREED, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    co_await IntroDialogue();
}

engine::Routine CEOOfHellEnemy::IntroDialogue() {
    co_await dialogue.Offer();
    if (engine::Settings::HasKey(MetKey)) {
        co_await SpeakRandom(enemyName, Lines("Return", true), true, GameLevel::GREED);
        co_return;
    }
    // Without a purchased dialogue the key stays missing, and the next encounter plays the intro
    // again instead of the return lines.
    if (dialogue.dialoguePurchased) engine::Settings::SetInt(MetKey, 1);
    co_await Speak(enemyName, Lines("Intro"), true, GameLevel::GREED);
}

engine::Routine CEOOfHellEnemy::IncreasePhase() {
    // Read before the base call, which moves currentPhase on: the wall is chosen by the phase that
    // is ending, the speech by the one that begins. Leaving phase 2 brings the authored wall, the
    // one PurchaseSoul can take away.
    const int ending = currentPhase;
    if (ending == 2) PlaceWall(AuthoredValue(WallField));
    else PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    if (currentPhase == 3) {
        SetPactsAside();
        co_await ShowDevilsCurse();
        co_await Speak(enemyName, Lines("PhaseThree"), true, GameLevel::GREED);
    } else if (currentPhase == 2) {
        co_await SpeakRandom(enemyName, Lines("PhaseTwo", true), true, GameLevel::GREED);
    }
}

engine::Routine CEOOfHellEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Won" : "Lost", true), true, GameLevel::GREED);
}

void CEOOfHellEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // The soul phase replaces the restock with one summon on the round's first turn; later turns
    // bring nothing here.
    if (InSoulPhase()) {
        if (args.TurnCount == 1) SummonSoulPiece(0);
    } else {
        Restock();
    }
    if (args.TurnCount != 1) return;
    if (currentPhase == 1) {
        Taunt(enemyName, Lines("Taunt", true), false, GameLevel::GREED);
    } else if (currentPhase == 2) {
        OpenChallengeBox();
    } else if (currentPhase == 3) {
        GreedCanvas::LockInput(1);
        GreedCanvas::Show(buySoulBox, true);
    }
}

void CEOOfHellEnemy::OpenChallengeBox() {
    // Taken here and given back in ConfirmChallenge; the two calls must stay paired, or the input
    // stays locked.
    GreedCanvas::LockInput(1);
    const PointManager* points = PointManager::Instance.Get();
    const int spent = points ? points->GoldSpent : 0;
    if (subtitleText)
        subtitleText->SetText("You have spent " + std::to_string(spent) + " gold since your journey into Hell began.");
    // Integer division: 9 gold spent give a value of 4, while 0 or 1 give 0, which makes both loss
    // challenges cost nothing.
    challengeValue = spent / 2;
    const std::array<std::string, 3> texts = ChallengeTexts(challengeValue);
    engine::Handle<engine::Label>* labels[3] = {&challenge1Text, &challenge2Text, &challenge3Text};
    for (int i = 0; i < 3; ++i)
        if (*labels[i]) (*labels[i])->SetText(texts[std::size_t(i)]);
    GreedCanvas::Show(challengeBox, true);
}

void CEOOfHellEnemy::SelectChallenge(int id) {
    challengeID = id;
    engine::Handle<engine::Label>* labels[3] = {&challenge1Text, &challenge2Text, &challenge3Text};
    for (int i = 0; i < 3; ++i) {
        engine::Label* label = labels[i]->Get();
        // The mark goes on the label's parent object. All three rows are updated, which also
        // unmarks an earlier pick.
        engine::Transform* parent = label ? label->transform().Parent() : nullptr;
        GreedCanvas::MarkPicked(parent ? &parent->gameObject() : nullptr, i + 1 == id);
    }
    GreedCanvas::Show(confirmButton, true);
}

void CEOOfHellEnemy::ConfirmChallenge() {
    if (challengeID == NoChallenge) return;
    GreedCanvas::Show(challengeBox, false);
    GreedCanvas::Show(activeChallenge.activeChallenge, true);
    // The ids count from 1 and the panel texts from 0, so the range check guards the index: id 3
    // reads entry 2.
    if (challengeID >= AlbedoLoss && challengeID <= Resistance) {
        if (activeChallenge.activeChallengeText) activeChallenge.activeChallengeText->SetText("Challenge");
        if (activeChallenge.activeChallengeDesc)
            activeChallenge.activeChallengeDesc->SetText(kPanelTexts[challengeID - 1]);
    }
    GreedCanvas::LockInput(-1);
}

void CEOOfHellEnemy::PurchaseSoul(int b) {
    if (b == 0) {
        GreedCanvas::LockInput(-1);
        GreedCanvas::Show(buySoulBox, false);
        return;
    }
    PointManager* points = PointManager::Instance.Get();
    // Too little gold changes nothing: the box stays open and the input locked, so the player can
    // still decline.
    if (!points || points->CoinCount < SoulFee) return;
    points->AddCoins(-SoulFee);
    GreedCanvas::LockInput(-1);
    GreedCanvas::Show(buySoulBox, false);
    paidFee = true;
    if (wall) wall->SetActive(false);
    Taunt(enemyName, Lines("FeePaid", true), false, GameLevel::GREED);
}

void CEOOfHellEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    // The Albedo challenge is charged once per player turn, the last one included; the negative
    // delta makes AddAlbedo a loss.
    if (currentPhase == 2 && challengeID == AlbedoLoss)
        if (PointManager* points = PointManager::Instance.Get())
            points->AddAlbedo(-float(LossPerValue * challengeValue));
    if (args.LastTurn) GreedCanvas::Show(activeChallenge.activeChallenge, false);
    if (InSoulPhase()) EndRoundWhenNoPieceLeft();
}

void CEOOfHellEnemy::Update() {
    if (currentPhase != 2 || challengeID != SoulsLoss || !firedPiece) return;
    const GameBoard* board = GameBoard::Instance.Get();
    // Time counts only while pieces move, so taking aim costs nothing. The timer is not cleared
    // between shots: a part of an interval left from one shot carries over to the next.
    if (!board || board->BoardState != BoardState::PIECES_MOVING) return;
    timer += engine::Time::DeltaTime();
    if (timer < SoulsLossSeconds) return;
    // Time beyond the interval is dropped, so one frame charges at most once, however long it was.
    timer = 0.0f;
    if (PointManager* points = PointManager::Instance.Get()) points->AddSouls(-float(LossPerValue * challengeValue));
}

void CEOOfHellEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* opus = args.Piece.Get();
    if (!opus || !opus->Parameters || !opus->Parameters->Opus) return;
    if (!firedPiece) {
        // The round's first shot: the last round's Opus went with its board.
        firedPiece = opus;
        // Done inside the first-shot branch so that the multiplier is added once per Opus; on
        // every shot the list would grow and the effect would stack.
        if (challengeID == Resistance) {
            opus->Parameters->ResistanceMultipliers.push_back(ResistanceMultiplier(challengeValue));
            opus->Parameters->RecalculateResistance();
        }
        shotIndex = 0;
    }
    const int s = shotIndex;
    shotIndex = s + 1;
    if (currentPhase != 3 || paidFee || s >= int(PartingLines.size())) return;
    EnemyMessage line;
    line.Message = PartingLines[std::size_t(s)];
    line.Sprite = EnemyLines::Portrait(*this, Portrait);
    if (EnemyScreen* box = DialogueBox()) box->DisplayMessage(enemyName, dialogue.Spoken({line}), false, GameLevel::GREED);
}
