#pragma once

// Registers the match board's templates, with their values from "content/Tuning/Board.json": the enemy piece
// ("Prefabs/Piece"), the Opus ("Prefabs/Opus"), the Opus's mirror ("Prefabs/Leviathan/LeviathanPiece"), the board
// with its floor and ring wall ("Prefabs/GameBoard"), one ring segment ("Prefabs/BoardSegment"), a lone peg
// ("Prefabs/Peg"), the clear wall ("Prefabs/ClearWall"), and with them the enemies' wall sets (WallTemplates) and the
// board generator's templates (GeneratorTemplates). Safe to call more than once.
namespace BoardContent {

void RegisterTemplates();

}  // namespace BoardContent
