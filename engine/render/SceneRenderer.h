#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Scene;

// Draws a scene with OpenGL 3.3: for each camera (in rising depth; render-texture cameras first) the opaque
// meshes, then the transparent pass back to front by sorting order (meshes, lines, trails, particles, world
// canvases), then overlay materials; last the overlay canvases. Needs a current GL context; headless there is no
// renderer at all and the components only keep their data.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False (logged) when the shaders do not build.
    bool Init();
    void Render(Scene& scene, int width, int height);

    glm::vec3 ambient{0.32f, 0.32f, 0.36f};   // light every lit surface gets
    glm::vec4 letterboxColor{0, 0, 0, 1};     // outside every camera's rect

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
