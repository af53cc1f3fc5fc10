/*
 * Holds triangle geometry and builds the stock shapes. Each builder fills a vertex and an index
 * list and passes them through Make to the two setters, which keep indices within the vertex list
 * and end in Changed, where version and bounds are refreshed. The builders wind triangles so that
 * the cross product of their edges points along the stored normal, the same convention
 * RecalculateNormals uses.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Vertices must go in first: SetIndices checks against the current vertices and would clear the
// whole list on an empty mesh.
std::shared_ptr<Mesh> Make(std::vector<Vertex> v, std::vector<uint32_t> i) {
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetIndices(std::move(i));
    return m;
}

}  // namespace

// Every edit has to end here, or version_ and the bounds go stale. A mesh without vertices gets
// zero bounds at the origin.
void Mesh::Changed() {
    ++version_;
    if (vertices_.empty()) {
        min_ = max_ = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    min_ = max_ = vertices_[0].position;
    for (const Vertex& v : vertices_) {
        min_ = glm::min(min_, v.position);
        max_ = glm::max(max_, v.position);
    }
}

void Mesh::SetVertices(std::vector<Vertex> vertices) {
    vertices_ = std::move(vertices);
    closed_ = false;  // whoever changes the triangles makes no promise about them
    // Indices past the end would read out of bounds on the GPU: drop them.
    std::erase_if(indices_, [&](uint32_t i) { return i >= vertices_.size(); });
    Changed();
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    // Cuts a trailing partial triangle: 8 indices become 6.
    indices.resize(indices.size() - indices.size() % 3);
    for (uint32_t& i : indices)
        if (i >= vertices_.size()) i = 0;
    indices_ = std::move(indices);
    closed_ = false;
    if (vertices_.empty()) indices_.clear();
    Changed();
}

// Smooths across triangles that share a vertex. Vertices that merely sit at the same position are
// not merged, so seams and hard edges stay.
void Mesh::RecalculateNormals() {
    for (Vertex& v : vertices_) v.normal = glm::vec3(0.0f);
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        Vertex& a = vertices_[indices_[t]];
        Vertex& b = vertices_[indices_[t + 1]];
        Vertex& c = vertices_[indices_[t + 2]];
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger
        // triangles weigh more in the sum.
        glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    // A vertex with no triangle, or only zero-area ones, has a zero sum that cannot be normalised,
    // so it gets straight up.
    for (Vertex& v : vertices_) v.normal = glm::length(v.normal) > 0 ? glm::normalize(v.normal) : glm::vec3(0, 1, 0);
    Changed();
}

// A fan of radius 0.5 around vertex 0, facing +y. The rim has segments + 1 vertices, the last
// repeating the first, so the closing triangle needs no wrap-around index.
std::shared_ptr<Mesh> Mesh::Disc(int segments) {
    segments = std::max(3, segments);
    std::vector<Vertex> v{{{0, 0, 0}, {0, 1, 0}, {0.5f, 0.5f}}};
    std::vector<uint32_t> i;
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        v.push_back({{0.5f * std::cos(a), 0, 0.5f * std::sin(a)}, {0, 1, 0}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        if (s > 0) i.insert(i.end(), {0u, uint32_t(s + 1), uint32_t(s)});
    }
    return Make(std::move(v), std::move(i));
}

// Rim vertices come in pairs, inner then outer, so pair s starts at 2 * s. The last pair repeats
// the first position but has u = 1 instead of 0, which lets the texture run once round without a
// jump.
std::shared_ptr<Mesh> Mesh::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(3, segments);
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        float c = std::cos(a), sn = std::sin(a);
        float u = float(s) / float(segments);
        v.push_back({{innerRadius * c, 0, innerRadius * sn}, {0, 1, 0}, {u, 0}});
        v.push_back({{outerRadius * c, 0, outerRadius * sn}, {0, 1, 0}, {u, 1}});
        if (s > 0) {
            // For s = 1, b is 2 and the quad becomes triangles 0, 2, 1 and 1, 2, 3.
            uint32_t b = uint32_t(2 * s);
            i.insert(i.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
        }
    }
    auto mesh = Make(std::move(v), std::move(i));
    // Set only after Make, because both setters reset the flag.
    mesh->closed_ = true;
    return mesh;
}

std::shared_ptr<Mesh> Mesh::RingSector(float innerRadius, float outerRadius, float degrees, int segments) {
    segments = std::max(1, segments);
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius);
    const float span = glm::radians(std::clamp(degrees, 0.0f, 360.0f));
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    for (int s = 0; s <= segments; ++s) {
        float u = float(s) / float(segments);
        // The arc is centred on +z: 90 degrees runs from -45 to +45.
        float a = -0.5f * span + span * u;
        float sn = std::sin(a), c = std::cos(a);
        v.push_back({{innerRadius * sn, 0, innerRadius * c}, {0, 1, 0}, {u, 0}});
        v.push_back({{outerRadius * sn, 0, outerRadius * c}, {0, 1, 0}, {u, 1}});
        if (s > 0) {
            uint32_t b = uint32_t(2 * s);
            // With sine on x and cosine on z the sweep turns the opposite way from Ring, so the
            // winding is swapped to keep facing +y.
            i.insert(i.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }
    return Make(std::move(v), std::move(i));
}

// Radius 0.5 and height 1, centred on the origin. Caps and side have their own vertices because
// their normals differ at the rim.
std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
    segments = std::max(3, segments);
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    for (float y : {0.5f, -0.5f}) {  // the two caps
        uint32_t centre = uint32_t(v.size());
        glm::vec3 n(0, y > 0 ? 1.0f : -1.0f, 0);
        v.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * float(s) / float(segments);
            v.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
            if (s > 0) {
                // The previous rim vertex, as the rim starts at centre + 1. The bottom cap
                // reverses the order to face down.
                uint32_t p = centre + uint32_t(s);
                if (y > 0) i.insert(i.end(), {centre, p + 1, p});
                else i.insert(i.end(), {centre, p, p + 1});
            }
        }
    }
    // Each cap adds segments + 2 vertices, so with 8 segments the side starts at 20.
    uint32_t side = uint32_t(v.size());
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * float(s) / float(segments);
        glm::vec3 n(std::cos(a), 0, std::sin(a));
        v.push_back({{0.5f * n.x, 0.5f, 0.5f * n.z}, n, {float(s) / segments, 1}});
        v.push_back({{0.5f * n.x, -0.5f, 0.5f * n.z}, n, {float(s) / segments, 0}});
        if (s > 0) {
            uint32_t b = side + uint32_t(2 * s);
            i.insert(i.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
        }
    }
    auto mesh = Make(std::move(v), std::move(i));
    mesh->closed_ = true;
    return mesh;
}

// Rows run from the top pole (r = 0) to the bottom one, each with segments + 1 vertices so that u
// can reach 1 at the seam.
std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    for (int r = 0; r <= rings; ++r) {
        float phi = glm::pi<float>() * float(r) / float(rings);
        for (int s = 0; s <= segments; ++s) {
            float theta = glm::two_pi<float>() * float(s) / float(segments);
            glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            v.push_back({0.5f * n, n, {float(s) / segments, 1.0f - float(r) / rings}});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // b is the vertex directly below a, one row on. With 4 segments, r = 1 and s = 0 give
            // a = 5 and b = 10. At the poles a row shrinks to a point, so one triangle of each
            // quad there has no real area.
            uint32_t a = uint32_t(r * (segments + 1) + s), b = a + uint32_t(segments + 1);
            i.insert(i.end(), {a, a + 1, b, b, a + 1, b + 1});
        }
    return Make(std::move(v), std::move(i));
}

// Faces -z, towards a viewer looking along +z.
std::shared_ptr<Mesh> Mesh::Quad() {
    glm::vec3 n(0, 0, -1);
    return Make({{{-0.5f, -0.5f, 0}, n, {0, 0}}, {{0.5f, -0.5f, 0}, n, {1, 0}}, {{0.5f, 0.5f, 0}, n, {1, 1}},
                 {{-0.5f, 0.5f, 0}, n, {0, 1}}},
                {0, 2, 1, 0, 3, 2});
}

std::shared_ptr<Mesh> Mesh::Box() {
    std::vector<Vertex> v;
    std::vector<uint32_t> i;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u must not be parallel to n, or the cross product would be zero; the top and bottom
        // faces therefore take x instead of y.
        glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        glm::vec3 w = glm::cross(n, u);
        uint32_t b = uint32_t(v.size());
        // Four corners per face, 24 in all, keep each face's normal flat. For n = (1, 0, 0), w is
        // (0, 0, 1) and the first corner is (0.5, -0.5, -0.5).
        v.push_back({0.5f * (n - u - w), n, {0, 0}});
        v.push_back({0.5f * (n + u - w), n, {1, 0}});
        v.push_back({0.5f * (n + u + w), n, {1, 1}});
        v.push_back({0.5f * (n - u + w), n, {0, 1}});
        i.insert(i.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return Make(std::move(v), std::move(i));
}

}  // namespace engine
