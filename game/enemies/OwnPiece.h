#pragma once
#include <string>

#include <glm/vec3.hpp>

class Enemy;
class Piece;

// The pieces a boss makes for itself during play (the envy Lords' hunters, the secret boss's hurled pieces): the
// enemy's own, never eliminated for leaving the board, and on real bodies from the moment they are put down.
class OwnPiece {
public:
    // A piece of that template owned by the enemy, initialised as a board piece but not yet put down; none (logged)
    // when the template gives no piece.
    static Piece* Make(Enemy& owner, const std::string& templatePath, const std::string& objectName);
    // Puts the piece at rest on the board at that spot (its centre half its collider's height up), its body free
    // and its collider on. The spots drawn after this see it.
    static void PutDown(Piece& piece, const glm::vec3& spot);
};
