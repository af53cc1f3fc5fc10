#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

// The void's outlines: a second camera draws into a screen-sized texture shown on a plane, made again whenever the
// screen changes size.
class VoidOutlines : public engine::Component {
public:
    engine::Handle<engine::Camera> c;           // authored
    engine::Handle<engine::MeshRenderer> plane; // authored
    std::shared_ptr<engine::RenderTexture> rt;

    void Start() override;
    void Update() override;

private:
    void MakeTexture();
};
