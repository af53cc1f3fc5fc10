#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// A counter's icon on the HUD with a one-line hover text naming the counter.
class PointIcon : public engine::Component, public engine::PointerHandler {
public:
    std::string pointType;  // the hover text

    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
    void OnDisable() override;
};
