#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/presentation/EnemyMessage.h"

class Aura;
class Enemy;

// What the seven tutorial imps share around their lessons, each imp keeping its own lesson: the imp's lines and how
// they are shown, the first meeting, the lesson's objects on the board, its pieces and its score aura, and the early
// end of a round once the lesson is done. The lines are authored under "Dialogue/TutorialImps/" + sin ("Sloth"):
// "Intro", "Return" and "Won", with the shared "Lost".
class TutorialImpLesson {
public:
    static constexpr const char* ScriptFolder = "Dialogue/TutorialImps/";
    static constexpr const char* LostScript = "Dialogue/TutorialImps/Lost";
    static constexpr float ScoreAuraRadius = 3.0f;  // tenths of a unit

    // How a set of lines is shown: one after another, each waiting for its click, or one of them at random (gone
    // after 2 s or a click).
    enum class Shown { IN_ORDER, ONE_AT_RANDOM };

    // "MetTutorialImp" + sin: stored once the introduction's last line has been dismissed.
    static std::string MetKey(const std::string& sin);
    // An imp script's lines, each waiting for its click and with the portrait it names (TutorialImpDefault or
    // TutorialImpTalking). A missing script is logged and gives no lines.
    static std::vector<EnemyMessage> Lines(const std::string& path);

    // The first meeting: the introduction while the key is missing (the key stored after it), else the return lines.
    static engine::Routine Meet(std::string sin, Shown returnLines);
    // After the base Disappear: the won lines, or one of the shared lost lines.
    static engine::Routine Farewell(std::string sin, bool won, Shown wonLines);
    // One line in the minimized box that cuts any dialogue short and is not waited for.
    static void Remark(std::vector<EnemyMessage> lines);

    // The encounter music of every imp.
    static void PlayMusic();

    // The first player turn of a round.
    static bool IsFirstPlayerTurn(const TurnArgs& args);
    static bool IsPlayerTurn(const TurnArgs& args);
    // Both sides out of pieces: the turn in progress finishes and the round ends after it.
    static void EndRound();
    // Whether the imp has no piece left on the board.
    static bool NoPieceLeft(const Enemy& imp);
    // One imp piece at that world spot, none ordained.
    static void SummonPiece(const glm::vec3& at);
    // An authored lesson object as a child of the match board, keeping its template's placement; none (logged)
    // without a board or a template.
    static engine::Handle<engine::GameObject> MakeOnBoard(const std::string& templatePath);
    // A void aura on no piece, at that world spot.
    static engine::Handle<Aura> MakeScoreAura(const glm::vec3& at);
    // Destroys the object if it is still there.
    static void DestroyObject(engine::Handle<engine::GameObject>& object);
};
