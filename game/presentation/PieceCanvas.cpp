/*
 * Keeps a canvas above the piece found among its parents and shows one icon per sigil on that
 * piece. Update compares the live icons with the sigil count each frame and rebuilds them all when
 * the two differ.
 */
#include "game/presentation/PieceCanvas.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "game/core/Piece.h"
#include "game/modifiers/SigilManager.h"

void PieceCanvas::Awake() { p = gameObject()->GetComponentInParent<Piece>(); }

void PieceCanvas::Update() {
    Piece* piece = p.Get();
    if (!piece) return;
    // Set in world space, so the piece's rotation cannot swing the canvas away from above it.
    transform().SetPosition(piece->transform().Position() + glm::vec3(0.0f, Height, 0.0f));
    const SigilManager* sigils = SigilManager::Instance.Get();
    const std::size_t n = sigils ? sigils->GetPieceSigils(*piece).size() : 0;
    if (engine::GameObject* holder = sigilIcons.Get()) {
        // Icons already destroyed this frame no longer count.
        std::vector<engine::GameObject*> icons;
        for (engine::Transform* child : holder->transform().Children())
            if (child->gameObject().IsAlive()) icons.push_back(&child->gameObject());
        // Only the number matters, as the icons share one prefab: three icons for two sigils means
        // three destroyed and two created.
        if (icons.size() != n) {
            for (engine::GameObject* icon : icons) icon->GetScene()->Destroy(icon);
            for (std::size_t i = 0; i < n; ++i) engine::Templates::Instantiate(sigilIconPrefab, &holder->transform());
        }
    }
    if (engine::GameObject* decal = sigilDecal.Get()) decal->SetActive(n > 0);
}
