#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
struct Ray;
}  // namespace engine
class GameInteractable;
class Piece;

// Casts rays from the camera through the pointer every frame: publishes the hovered board point and piece, drives
// the enter, leave and click operations of world objects, and plays a small effect when the table's surroundings
// are clicked.
class InteractionManager : public engine::Component {
public:
    static inline engine::Handle<InteractionManager> Instance;

    // Horizontal distances from the board's centre for the click effect, units.
    static constexpr float BoardClickRadius = 1.3f;   // nearer: the board itself
    static constexpr float DustClickRadius = 1.725f;  // farther: the dust around the table
    static constexpr float OpusClearance = 0.4f;      // no effect this near the Opus, units

    glm::vec3 HoveredPoint() const { return hoveredPoint; }
    glm::vec3 HoveredNormal() const { return hoveredNormal; }
    Piece* HoveredPiece() const { return hoveredPiece.Get(); }

    std::vector<engine::Handle<GameInteractable>> currentInteractables;  // in the order they were entered
    engine::Handle<engine::Camera> c;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool PointerRay(engine::Ray& ray) const;
    void ClickSurroundings(const engine::Ray& ray);
    bool SurroundingsClickAllowed() const;

    glm::vec3 hoveredPoint{0.0f};
    glm::vec3 hoveredNormal{0.0f};
    engine::Handle<Piece> hoveredPiece;
    std::vector<engine::Handle<GameInteractable>> interactablesThisFrame;
    std::vector<engine::Handle<GameInteractable>> interactablesToDestroy;
};
