#include "game/presentation/InteractionManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/GameInteractable.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"

namespace {

bool Contains(const std::vector<engine::Handle<GameInteractable>>& list, const engine::Handle<GameInteractable>& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

}  // namespace

void InteractionManager::Awake() {
    Instance = this;
    c = engine::Camera::Main();
}

void InteractionManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool InteractionManager::PointerRay(engine::Ray& ray) const {
    // The camera may come into the scene after the manager woke.
    engine::Camera* camera = c ? c.Get() : engine::Camera::Main();
    if (!camera) return false;
    ray = camera->ScreenPointToRay(engine::Input::MousePosition());
    return true;
}

void InteractionManager::Update() {
    engine::Ray ray;
    GameResources* resources = GameResources::Instance.Get();
    if (!PointerRay(ray) || !resources) return;

    // The board point, the piece and the interactable under the pointer, in one pass along the ray.
    using Query = engine::PhysicsWorld::RayQuery;
    const Query queries[] = {{resources->BoardSelectLayerMask, true}, {resources->PieceLayerMask, true},
                             {resources->InteractableLayerMask, true}};
    engine::RaycastHit hits[3];
    engine::Physics::RaycastEach(ray.origin, ray.direction, engine::Physics::kUnlimited, queries, hits);
    if (hits[0].collider) {
        hoveredPoint = hits[0].point;
        hoveredNormal = hits[0].normal;
    } else {
        hoveredPoint = glm::vec3(0.0f);
        hoveredNormal = glm::vec3(0.0f);
    }

    // The piece under the pointer: on the hit object itself, not its parents.
    bool hoverChanged = false;
    if (const engine::RaycastHit& hit = hits[1]; hit.collider) {
        Piece* piece = hit.collider->gameObject()->GetComponent<Piece>();
        if (piece != hoveredPiece.Get()) {
            hoveredPiece = piece;
            PieceHoveredArgs args;
            args.Piece = piece;
            hoverChanged = true;
            EventManager::PieceHovered.Raise(args);
        }
    } else if (hoveredPiece) {
        PieceHoveredArgs args;
        args.Piece = hoveredPiece;
        hoveredPiece = nullptr;
        hoverChanged = true;
        EventManager::PieceUnhovered.Raise(args);
    }

    // The interactable under the pointer, triggers included. A hover's listeners may have changed the world: then
    // the ray is cast again for it.
    engine::RaycastHit& hit = hits[2];
    if (hoverChanged && !engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kUnlimited,
                                                  resources->InteractableLayerMask, true))
        hit = engine::RaycastHit{};
    if (hit.collider) {
        if (GameInteractable* found = hit.collider->gameObject()->GetComponentInParent<GameInteractable>()) {
            engine::Handle<GameInteractable> h(found);
            interactablesThisFrame.push_back(h);
            if (!Contains(currentInteractables, h)) {
                currentInteractables.push_back(h);
                found->Entered();
            }
        }
    }

    // Leaving. One destroyed while the pointer was over it is dropped without a call.
    for (const auto& h : currentInteractables)
        if (!Contains(interactablesThisFrame, h)) interactablesToDestroy.push_back(h);
    for (const auto& h : interactablesToDestroy) {
        if (GameInteractable* gone = h.Get()) gone->Exited();
        std::erase(currentInteractables, h);
    }

    // The click.
    if (engine::Input::GetMouseButtonDown(0)) {
        // A snapshot: a click may open or close things that change the list.
        std::vector<engine::Handle<GameInteractable>> clicked = currentInteractables;
        for (const auto& h : clicked)
            if (GameInteractable* i = h.Get()) i->Interacted();
        if (SurroundingsClickAllowed()) ClickSurroundings(ray);
    }

    // What this frame met is forgotten before the next.
    interactablesToDestroy.clear();
    interactablesThisFrame.clear();
}

bool InteractionManager::SurroundingsClickAllowed() const {
    GameUI* ui = GameUI::Instance.Get();
    if (!ui) return true;
    if (ui->MainMenu && ui->MainMenu->ContentActive()) return false;
    if (ui->LockInstances != 0) return false;
    return !(ui->EnemyScreen && ui->EnemyScreen->DisplayingMessage());
}

void InteractionManager::ClickSurroundings(const engine::Ray& ray) {
    GameResources* resources = GameResources::Instance.Get();
    engine::RaycastHit hit;
    if (!resources || !engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kUnlimited,
                                                resources->EnvironmentLayerMask))
        return;
    float d = glm::length(glm::vec2(hit.point.x, hit.point.z));
    if (d >= BoardClickRadius && d <= DustClickRadius) return;
    if (engine::GameObject* opus = Piece::Opus.Get())
        if (glm::distance(hit.point, opus->transform().Position()) <= OpusClearance) return;
    const char* name = d < BoardClickRadius ? "ClickBoard" : "ClickDust";
    if (FXManager* fx = FXManager::Instance.Get()) {
        fx->PlayVFX(name, hit.point, 1.0f, false);
        fx->PlaySFX(name, 0.5f, std::nullopt, true, true, 1.0f);
    }
}
