#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/EventArgs.h"

class Piece;
struct SigilAsset;

// A charm attached to one piece. A sigil class registers itself by its identifier, so a piece's copy can be given a
// new sigil of the same class.
class Sigil : public engine::Object {
public:
    ~Sigil() override;

    const SigilAsset* AssetReference = nullptr;
    engine::Handle<Piece> AttachedPiece;
    bool IsRegistered = false;

    // Attaches the sigil to the piece, lists it as registered, announces it and follows turn ends.
    virtual void RegisterSigil(Piece& piece);
    virtual void UnregisterSigil();

    virtual void TurnEnded(TurnArgs& args) {}
};
