/*
 * Grows a mesh and a row of box colliders behind a piece. Awake must run before Init, since it
 * finds the renderer and creates the mesh that the rest uses. Update then compares the renderer's
 * point count with the last one seen and calls CreateFace when it has risen, which appends to the
 * shared vertex and triangle lists.
 */
#include "game/board/Trail.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Mathf.h"
#include "game/core/Piece.h"

void Trail::Awake() {
    r = gameObject()->GetComponentInChildren<engine::TrailRenderer>(true);
    filter = gameObject()->GetComponent<engine::MeshRenderer>();
    mesh = std::make_shared<engine::Mesh>();
    // The mesh is shared with the renderer, so later changes made in CreateFace show without
    // assigning it again.
    if (auto* f = filter.Get()) f->mesh = mesh;
    CreateFace();
}

void Trail::Init(Piece* piece, float radius, std::string associatedType) {
    linkedPiece = piece;
    width = radius;
    if (auto* renderer = r.Get(); renderer && piece) renderer->transform().SetPosition(piece->transform().Position());
    AssociatedType = std::move(associatedType);
    StartRoutine(StartEmitting());
}

engine::Routine Trail::StartEmitting() {
    co_await engine::WaitForSeconds(StartDelay);
    // The points laid while the renderer was brought to the piece would draw a streak from where it stood.
    if (auto* renderer = r.Get()) {
        renderer->Clear();
        renderer->emitting = true;
    }
}

void Trail::Destroy() {
    if (auto* scene = gameObject()->GetScene()) scene->Destroy(gameObject());
}

void Trail::Update() {
    engine::TrailRenderer* renderer = r.Get();
    if (!renderer) return;
    // One ring a frame, however many points the renderer laid since the last one.
    const int32_t count = int32_t(renderer->Points().size());
    // The ring is built before the renderer follows the piece below, so it stands where the
    // renderer was left, not at the piece's newest position.
    if (count > lastPosCount) CreateFace();
    // Stored even when the count falls, so after a Clear growth is measured from the smaller
    // number.
    lastPosCount = count;
    if (Piece* piece = linkedPiece.Get()) renderer->transform().SetPosition(piece->transform().Position());
}

void Trail::CreateFace() {
    engine::TrailRenderer* renderer = r.Get();
    if (!renderer) return;
    engine::Transform& head = renderer->transform();
    const glm::vec3 p = transform().InverseTransformPoint(head.Position());
    const int32_t s = int32_t(vertices.size());

    const auto& points = renderer->Points();
    if (points.size() > 1) {
        // The last entry is the newest point, so the one before it is where this segment starts.
        const glm::vec3 prev = points[points.size() - 2].position;
        const glm::vec3 here = head.Position();
        head.SetForward(here - prev);
        if (engine::GameObject* segment = engine::Templates::Instantiate(colliderSegment)) {
            segment->transform().SetPosition((prev + here) * 0.5f);
            // Two equal points give no direction to look along, so the segment then keeps its
            // template's rotation.
            if (glm::length(here - prev) > 0.0f)
                segment->transform().SetRotation(engine::Mathf::LookRotation(here - prev, glm::vec3(0.0f, 1.0f, 0.0f)));
            segment->transform().SetParent(&transform(), true);
            if (auto* box = segment->GetComponent<engine::BoxCollider>())
                box->SetSize(glm::vec3(width, height, renderer->minVertexDistance));
        }
    }

    const glm::vec3 right = head.Right() * (width / 2.0f), up = head.Up() * (height / 2.0f);
    vertices.push_back(p - right + up);  // upper left
    vertices.push_back(p + right + up);  // upper right
    vertices.push_back(p + right - up);  // lower right
    vertices.push_back(p - right - up);  // lower left

    // The first ring has nothing behind it to join. For the second, s is 4: triangles 4, 5, 1 and
    // 4, 1, 0 close the top between new corners 4 and 5 and old corners 0 and 1. The other six do
    // the bottom, right and left; the ends stay open.
    if (faceCount > 0) {
        const int32_t joins[] = {s,     s + 1, s - 3, s,     s - 3, s - 4, s - 2, s + 2, s + 3, s - 1, s - 2, s + 3,
                                 s + 1, s - 2, s - 3, s - 2, s + 1, s + 2, s,     s - 4, s - 1, s,     s - 1, s + 3};
        triangles.insert(triangles.end(), std::begin(joins), std::end(joins));
    }

    // The whole mesh is rebuilt from every ring so far, so each call costs more as the trail
    // grows. The upward normals are placeholders until RecalculateNormals.
    std::vector<engine::Vertex> meshVertices;
    meshVertices.reserve(vertices.size());
    for (const glm::vec3& v : vertices) meshVertices.push_back(engine::Vertex{v, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec2(0.0f)});
    mesh->SetVertices(std::move(meshVertices));
    mesh->SetIndices(std::vector<uint32_t>(triangles.begin(), triangles.end()));
    mesh->RecalculateNormals();
    faceCount += 1;
}
