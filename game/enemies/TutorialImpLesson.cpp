/*
 * Gives the tutorial imps their common steps as static functions that keep no state of their own.
 * Dialogue goes from a script path through Lines, which prepares the messages, to Show, which
 * waits for the box, or to Remark, which does not. Meet picks the script by a key in the stored
 * settings and writes that key after the introduction. The board helpers look up the board or its
 * generator at each call, and where it is missing they log and do nothing or return an empty
 * handle, so callers test what they get.
 */
#include "game/enemies/TutorialImpLesson.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/services/Settings.h"
#include "game/board/Aura.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MusicManager.h"

namespace {

const char* const kDefaultPortrait = "TutorialImpDefault";
const char* const kTalkingPortrait = "TutorialImpTalking";

// Null when either the board or its generator is missing, so both cases fall under one test in the
// callers.
GameBoardGenerator* Generator() {
    GameBoard* board = GameBoard::Instance.Get();
    return board ? board->Generator.Get() : nullptr;
}

EnemyScreen* Box() { return GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr; }

// The lines are taken by value because the routine outlives the call that starts it; its own copy
// stays valid while the box is showing them. Without a box or lines it finishes at once and the
// caller carries on.
engine::Routine Show(std::vector<EnemyMessage> lines, TutorialImpLesson::Shown shown) {
    const engine::Handle<EnemyScreen> box(Box());
    if (!box || lines.empty()) co_return;
    if (shown == TutorialImpLesson::Shown::IN_ORDER)
        co_await box->DisplayMessageRoutine(TutorialGuide::Speaker, std::move(lines), true, false, TutorialGuide::Voice);
    else co_await box->DisplayRandomMessageRoutine(TutorialGuide::Speaker, lines, true, TutorialGuide::Voice);
}

}  // namespace

std::string TutorialImpLesson::MetKey(const std::string& sin) { return "MetTutorialImp" + sin; }

// Turns authored messages into ones ready to show: the expiry and click rule are overwritten on
// each, and the portrait name is exchanged for the matching resource. A line naming any other
// portrait is logged and gets the talking one; without GameResources the portrait is left empty.
std::vector<EnemyMessage> TutorialImpLesson::Lines(const std::string& path) {
    std::vector<EnemyMessage> lines = Conversation::Load(path).Messages;
    const GameResources* resources = GameResources::Instance.Get();
    for (EnemyMessage& line : lines) {
        line.ExpireTime = TutorialGuide::ClickAwaySeconds;
        line.ClickToContinue = true;
        if (line.Sprite != kDefaultPortrait && line.Sprite != kTalkingPortrait)
            engine::Log::Error(path + ": the portrait \"" + line.Sprite + "\" is neither " + kDefaultPortrait +
                               " nor " + kTalkingPortrait + "; the talking one is shown.");
        // Compared before the next line overwrites Sprite, since the authored name is gone after
        // that.
        const bool resting = line.Sprite == kDefaultPortrait;
        line.Sprite = !resources ? "" : resting ? resources->TutorialImpDefault : resources->TutorialImpTalking;
    }
    return lines;
}

// For "Greed" the key is "MetTutorialImpGreed" and the scripts end in "GreedIntro" and
// "GreedReturn". The sin is a string by value so that it survives the waits. The returnLines
// choice affects later meetings only; the introduction is shown in order whatever is passed.
engine::Routine TutorialImpLesson::Meet(std::string sin, Shown returnLines) {
    const std::string key = MetKey(sin);
    if (engine::Settings::HasKey(key)) {
        co_await Show(Lines(ScriptFolder + sin + "Return"), returnLines);
        co_return;
    }
    co_await Show(Lines(ScriptFolder + sin + "Intro"), Shown::IN_ORDER);
    // Only once the last line was dismissed: an encounter abandoned during the script meets the imp anew.
    engine::Settings::SetInt(key, 1);
}

// The wonLines choice applies to a win only; a loss picks one line at random from the script
// shared by the imps.
engine::Routine TutorialImpLesson::Farewell(std::string sin, bool won, Shown wonLines) {
    if (won) co_await Show(Lines(ScriptFolder + sin + "Won"), wonLines);
    else co_await Show(Lines(LostScript), Shown::ONE_AT_RANDOM);
}

// A plain function rather than a routine, so event handlers, which cannot wait, can call it.
void TutorialImpLesson::Remark(std::vector<EnemyMessage> lines) {
    if (EnemyScreen* box = Box(); box && !lines.empty())
        box->DisplayMessage(TutorialGuide::Speaker, std::move(lines), false, TutorialGuide::Voice);
}

void TutorialImpLesson::PlayMusic() {
    if (MusicManager* music = MusicManager::Instance.Get()) music->SetFXMusic(FXMusic::MAIN, true, false);
}

// Both handles are tested before the comparison, so a turn without an owner does not match a
// missing player.
bool TutorialImpLesson::IsPlayerTurn(const TurnArgs& args) {
    return args.TurnOwner && Player::Instance && args.TurnOwner.Get() == Player::Instance.Get();
}

bool TutorialImpLesson::IsFirstPlayerTurn(const TurnArgs& args) { return IsPlayerTurn(args) && args.TurnCount == 1; }

// Touches the two counters only: pieces standing on the board are left where they are.
void TutorialImpLesson::EndRound() {
    if (Game* game = Game::Instance.Get()) {
        game->PlayerPiecesLeft = 0;
        game->EnemyPiecesLeft = 0;
    }
}

// A missing board gives false, not true, so it is not mistaken for a cleared one and does not end
// the round.
bool TutorialImpLesson::NoPieceLeft(const Enemy& imp) {
    GameBoard* board = GameBoard::Instance.Get();
    return board && board->GetPieces(&imp).empty();
}

void TutorialImpLesson::SummonPiece(const glm::vec3& at) {
    GameBoardGenerator* generator = Generator();
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; the lesson's piece is not summoned.");
        return;
    }
    std::vector<SummonSource> sources(1, SummonSource::RESTOCK);
    generator->Summon(0, 1, sources, 0.0f, at, 0);
}

engine::Handle<engine::GameObject> TutorialImpLesson::MakeOnBoard(const std::string& templatePath) {
    GameBoard* board = GameBoard::Instance.Get();
    if (!board) {
        engine::Log::Error("No match board in the scene; the lesson object " + templatePath + " is not placed.");
        return {};
    }
    if (templatePath.empty()) {
        engine::Log::Error("A tutorial imp has no template for one of its lesson objects; the lesson goes without it.");
        return {};
    }
    return engine::Templates::Instantiate(templatePath, &board->transform());
}

// The aura is created first and then moved, as the creating call is given no position. The radius
// of 3 tenths is 0.3 world units.
engine::Handle<Aura> TutorialImpLesson::MakeScoreAura(const glm::vec3& at) {
    GameBoardGenerator* generator = Generator();
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; the lesson has no score aura.");
        return {};
    }
    engine::Handle<Aura> aura = generator->CreateAura(nullptr, ScoreAuraRadius, AuraKind::VOID);
    if (aura) aura->transform().SetPosition(at);
    return aura;
}

// Takes the caller's handle by reference and empties it, so later tests on it fail and a second
// call does nothing.
void TutorialImpLesson::DestroyObject(engine::Handle<engine::GameObject>& object) {
    if (object) object->GetScene()->Destroy(object.Get());
    object = nullptr;
}
