#pragma once
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/progression/MiniPlayer.h"

// The roulette's shooter: a turn is one ball, put down at the board's firing point and flicked at the entry wall
// (or at Leave); it ends once the ball has found a pocket or everything has been still for a while.
class RoulettePlayer : public MiniPlayer {
public:
    static inline engine::Handle<RoulettePlayer> Instance;

    static constexpr float BallResistanceMultiplier = 0.6f;
    static constexpr float CommentDelaySeconds = 0.75f;  // from the ball's first movement to Rurav's comment
    static constexpr float SettledSeconds = 0.5f;        // stillness that ends a spin without a pocket
    static constexpr const char* SpinCommentDialogue = "Dialogue/Rurav/SpinComment";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine PlayerTurn() override;
    // Destroys the current ball, if there is one.
    void DestroyPiece();

    MiniBoard* OwnBoard() const override;

protected:
    void Place(MiniPiece& piece) override;

private:
    void OnPieceFired(PieceFiredArgs& args);
};
