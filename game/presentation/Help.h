#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

// The help button's picture: "back" while the help it opens shows, the question mark otherwise.
class Help : public engine::Component {
public:
    engine::Handle<engine::Image> buttonImg;
    std::shared_ptr<engine::Texture> qMark, back;

    void OnEnable() override;
    void OnDisable() override;
};
