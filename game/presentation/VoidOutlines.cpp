/*
 * Routes a camera's output through a render texture onto a plane, and compares the texture with
 * the screen size every frame to rebuild it when they differ.
 */
#include "game/presentation/VoidOutlines.h"

#include "engine/platform/Screen.h"
#include "engine/render/Material.h"

void VoidOutlines::MakeTexture() {
    // Render textures carry a 24-bit depth buffer.
    rt = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height());
    // Camera and plane must both get the new texture, or the plane would go on showing the old
    // one.
    if (auto* camera = c.Get()) camera->targetTexture = rt;
    if (auto* p = plane.Get(); p && p->material) p->OwnMaterial().SetTexture("_MainTex", rt);
}

void VoidOutlines::Start() { MakeTexture(); }

void VoidOutlines::Update() {
    if (!rt || rt->Width() != engine::Screen::Width() || rt->Height() != engine::Screen::Height()) MakeTexture();
}
