#pragma once

// Registers the match board's templates, with their values from "content/Tuning/Board.json": the enemy piece
// ("Prefabs/Piece"), the Opus ("Prefabs/Opus"), the Opus's mirror ("Prefabs/Leviathan/LeviathanPiece"), the board
// with its floor and ring wall ("Prefabs/GameBoard"), one ring segment ("Prefabs/BoardSegment"), the random walls
// under "Prefabs/BoardWalls" and the clear wall ("Prefabs/ClearWall"), and the board generator's templates with them
// (GeneratorTemplates). Safe to call more than once.
namespace BoardContent {

void RegisterTemplates();

}  // namespace BoardContent
