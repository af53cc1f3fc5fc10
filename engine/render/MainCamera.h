#pragma once

namespace engine {

class Transform;

// The transform of the current scene's main camera: the first active object tagged "MainCamera"; none when the
// scene has no such object.
Transform* MainCameraTransform();

}  // namespace engine
