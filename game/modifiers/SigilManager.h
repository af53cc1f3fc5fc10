#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/modifiers/Sigil.h"
#include "game/modifiers/SigilAsset.h"

class Piece;
class SigilSlot;

// Holds the player's sigils for the life of the scene and knows which are attached to which piece.
class SigilManager : public engine::Component {
public:
    static inline engine::Handle<SigilManager> Instance;
    // The program's --dev-keys: the debug list ("Tuning/DebugSigils") is added at start-up.
    static inline bool UseDebugSigils = false;
    static constexpr const char* DebugListPath = "Tuning/DebugSigils";

    std::vector<Sigil*> AddedSigils;       // every sigil AddSigil made, never shortened
    std::vector<Sigil*> RegisteredSigils;  // attached to a piece, in registration order
    int MaxSelectedSigils = 1;             // nothing reads it
    std::vector<SigilAsset> availableSigils;
    std::vector<SigilAsset> debugSigils;
    std::vector<engine::Handle<SigilSlot>> sigilSlots;  // the lockbox's slots

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::vector<SigilAsset>& AvailableSigils() const { return availableSigils; }
    // A new sigil of the class the asset names, announced for a slot; the asset leaves the available ones. None, and
    // an error in the log, for an identifier that names no sigil class.
    Sigil* AddSigil(const SigilAsset& asset);
    // Keeps a sigil made for a copied piece.
    Sigil* Keep(std::unique_ptr<Sigil> sigil);
    // The registered sigils attached to that piece, in registration order.
    std::vector<Sigil*> GetPieceSigils(const Piece& piece) const;
    // Makes every slot's sigil selectable again.
    void RefreshAllSigils();

private:
    void RoundStarted(RoundStartedArgs& args);
    std::vector<std::unique_ptr<Sigil>> sigils;
};
