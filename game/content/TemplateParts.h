#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"

namespace engine {
class BoxCollider;
class GameObject;
class Mesh;
class MeshRenderer;
}  // namespace engine

// What the content builders make their templates of: layers by name, bare children, drawn meshes and the solid
// box of a target that a flicked piece stops against.
namespace TemplateParts {

// The layer of that name; the default layer for a name the layer table does not hold, so a template with a
// misnamed layer still builds.
int Layer(const char* name);

// A new empty child of `parent`, at its origin or at `at` in its space.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name);
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, const glm::vec3& at);

// A new child of `parent` at `at`, scaled by `scale`, that draws `mesh` in a material of its own.
engine::MeshRenderer* Draw(engine::GameObject* parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                           const glm::vec4& colour, const glm::vec3& at, const glm::vec3& scale,
                           engine::Shading shading = engine::Shading::LIT);

// Makes `root` a target on the layer the pointer hovers, with a solid box `size` wide and deep that rises `height`
// above its pivot and reaches down `lift` below it to the board's plane, so that a sliding piece meets it (units).
engine::BoxCollider* SolidTarget(engine::GameObject* root, float size, float height, float lift);

}  // namespace TemplateParts
