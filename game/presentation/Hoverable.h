#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// An interface element that answers the pointer with a hover sound.
class Hoverable : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerEnter(const engine::PointerEventData&) override;
};
