#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// Triangles in object space. The shapes are unit-sized (1 across) so a transform's scale sets their size.
class Mesh {
public:
    // A flat disc in the x/z plane facing +y, 1 across.
    static std::shared_ptr<Mesh> Disc(int segments = 48);
    // A flat ring in the x/z plane facing +y; radii as fractions of the outer radius 0.5.
    static std::shared_ptr<Mesh> Ring(float innerRadius, float outerRadius = 0.5f, int segments = 64);
    // A piece of a flat ring about +z: `degrees` wide in all, half of it either side of +z.
    static std::shared_ptr<Mesh> RingSector(float innerRadius, float outerRadius, float degrees, int segments = 32);
    // A closed cylinder along y, 1 across and 1 high, centred on the origin (a piece is one, squashed).
    static std::shared_ptr<Mesh> Cylinder(int segments = 40);
    static std::shared_ptr<Mesh> Sphere(int rings = 16, int segments = 24);
    // A square in the x/y plane facing −z, 1 by 1.
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Box();

    // Procedural meshes: set the triangles; the GPU copy follows on the next draw.
    void SetVertices(std::vector<Vertex> vertices);
    void SetIndices(std::vector<uint32_t> indices);
    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    // Normals as the average of the faces around each vertex.
    void RecalculateNormals();

    // A solid seen only from outside, its triangles wound counter-clockwise seen from outside: the renderer may skip
    // the faces turned away. Flat shapes are seen from both sides and are not.
    bool Closed() const { return closed_; }

    glm::vec3 BoundsMin() const { return min_; }
    glm::vec3 BoundsMax() const { return max_; }
    uint64_t Version() const { return version_; }

private:
    void Changed();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    glm::vec3 min_{0.0f}, max_{0.0f};
    uint64_t version_ = 0;
    bool closed_ = false;
};

}  // namespace engine
