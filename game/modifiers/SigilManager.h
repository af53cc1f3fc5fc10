#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Piece;
class Sigil;

// One stand of the sigil table: whether its sigil is picked and locked onto a piece.
struct SigilSlot {
    bool selected = false;
    bool lockedIn = false;
};

// Holds the run's sigils and knows which are attached to which piece.
class SigilManager : public engine::Component {
public:
    static inline engine::Handle<SigilManager> Instance;

    std::vector<Sigil*> RegisteredSigils;  // in registration order
    std::vector<SigilSlot> sigilSlots;

    void Awake() override;
    void OnDestroy() override;

    // Takes the sigil into the manager's keeping and announces it.
    Sigil* AddSigil(std::unique_ptr<Sigil> sigil);
    // Keeps a sigil made for a copied piece.
    Sigil* Keep(std::unique_ptr<Sigil> sigil);
    // The registered sigils attached to that piece, in registration order.
    std::vector<Sigil*> GetPieceSigils(const Piece& piece) const;
    // Makes every slot's sigil selectable again.
    void RefreshAllSigils();

private:
    std::vector<std::unique_ptr<Sigil>> sigils;
};
