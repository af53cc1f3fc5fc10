#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class Mesh;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine
class Piece;

// A solid tube behind a moving piece: for each point its trail renderer lays, a square ring of four vertices joined
// to the last ring, and a box collider segment between the last two points.
class Trail : public engine::Component {
public:
    static constexpr float StartDelay = 0.25f;  // seconds between Init and the renderer's first point

    std::string AssociatedType;
    std::string colliderSegment = "Prefabs/TrailSegment";  // the segment's template; it carries a box collider
    float width = 0.1f;   // units across the flight; Init replaces it with the piece's radius
    float height = 0.02f; // units upwards
    engine::Handle<Piece> linkedPiece;
    engine::Handle<engine::TrailRenderer> r;
    engine::Handle<engine::MeshRenderer> filter;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<glm::vec3> vertices;   // four per ring, in ring order, in the trail's own space
    std::vector<int32_t> triangles;    // three indices per triangle
    int32_t lastPosCount = 0;
    int32_t faceCount = 0;

    void Awake() override;
    void Update() override;

    void Init(Piece* piece, float radius, std::string associatedType);
    void Destroy();
    void CreateFace();

private:
    engine::Routine StartEmitting();
};
