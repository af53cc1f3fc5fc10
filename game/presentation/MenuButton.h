#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

// A menu button's hover arrow: shown while the pointer is over the button.
class MenuButton : public engine::Component, public engine::PointerHandler {
public:
    engine::Handle<engine::Image> arrow;

    void OnEnable() override;
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;

private:
    void ShowArrow(bool shown);
};
