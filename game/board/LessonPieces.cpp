/*
 * Turns each spot from the object's space into a world position and asks the board generator for
 * one undelayed piece there.
 */
#include "game/board/LessonPieces.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"

void LessonPieces::Start() {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; the lesson object brings no pieces.");
        return;
    }
    for (const glm::vec3& spot : spots) {
        std::vector<SummonSource> sources(1, SummonSource::RESTOCK);
        // One call per spot, since all pieces of a call go to the same position.
        generator->Summon(0, 1, sources, 0.0f, transform().TransformPoint(spot), 0);
    }
}
