#include "game/modifiers/SigilManager.h"

#include "game/core/EventManager.h"
#include "game/modifiers/Sigil.h"

void SigilManager::Awake() { Instance = this; }

void SigilManager::OnDestroy() {
    // The scene is going: the sigils go with it, without announcements to listeners that may be gone too.
    RegisteredSigils.clear();
}

Sigil* SigilManager::AddSigil(std::unique_ptr<Sigil> sigil) {
    Sigil* s = Keep(std::move(sigil));
    if (s) EventManager::SigilAdded.Raise(*s);
    return s;
}

Sigil* SigilManager::Keep(std::unique_ptr<Sigil> sigil) {
    if (!sigil) return nullptr;
    sigils.push_back(std::move(sigil));
    return sigils.back().get();
}

std::vector<Sigil*> SigilManager::GetPieceSigils(const Piece& piece) const {
    std::vector<Sigil*> out;
    for (Sigil* s : RegisteredSigils)
        if (s->AttachedPiece.Get() == &piece) out.push_back(s);
    return out;
}

void SigilManager::RefreshAllSigils() {
    for (auto& slot : sigilSlots) {
        slot.selected = false;
        slot.lockedIn = false;
    }
}
