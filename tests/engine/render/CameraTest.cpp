#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

TEST_F(CoreFixture, CameraRaysAndProjectionAgree) {
    Screen::ResetForTests();
    GameObject* go = scene().CreateObject("cam");
    auto* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 38.0f;
    go->transform().SetPosition({0, 6.6f, -2.4f});
    go->transform().LookAt({0, 0, 0});
    // The centre of the screen looks at the target; a point seen at a pixel comes back along that pixel's ray.
    Ray centre = cam->ScreenPointToRay({960, 540});
    EXPECT_NEAR(glm::length(glm::cross(centre.direction, glm::normalize(-go->transform().Position()))), 0.0f, 1e-4f);
    for (glm::vec3 p : {glm::vec3(1, 0, 0.5f), glm::vec3(-1.5f, 0.2f, 1), glm::vec3(0.3f, 0, -1)}) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        Ray r = cam->ScreenPointToRay(glm::vec2(s));
        glm::vec3 back = r.GetPoint(glm::dot(p - r.origin, r.direction));
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    }
    // +x in the world shows on the right of a camera looking along +z.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 960.0f);
    // The letterboxed rect keeps 16:9 on a wider screen.
    glm::vec4 r = Screen::LetterboxRect(2400, 1080, 16.0f / 9.0f);
    EXPECT_NEAR(r.z * 2400.0f / (r.w * 1080.0f), 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(r.x, (1.0f - r.z) / 2.0f, 1e-6f);
}
