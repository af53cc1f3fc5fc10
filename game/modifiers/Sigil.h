#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/core/EventArgs.h"
#include "game/core/ListenerSet.h"

class Piece;
struct SigilAsset;

// A charm for one shot, attached to one piece for the rest of the turn. A sigil class registers itself by its
// identifier, so a piece's copy can be given a new sigil of the same class.
class Sigil : public engine::Object {
public:
    const SigilAsset* AssetReference = nullptr;
    engine::Handle<Piece> AttachedPiece;
    std::string SigilName;  // never set
    bool IsRegistered = false;
    bool IsCurse = false;   // never set or read

    // Every frame while attached.
    virtual void Tick() {}
    // Attaches the sigil to the piece, lists it as registered, announces it and leaves at the turn's end; a kind then
    // subscribes its own handlers.
    virtual void RegisterSigil(Piece& piece);
    // Detaches it, announces it and takes off every handler, the kind's included.
    virtual void UnregisterSigil();

protected:
    // Subscribes one of the kind's handlers until the sigil is unregistered.
    template <class Event, class Class, class M>
    void Listen(Event& event, Class* self, M method) {
        listeners.Add(event, self, method);
    }

private:
    void TurnEnded(TurnArgs& args);
    ListenerSet listeners;
};
