#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    Event<> onClick;
    void OnPointerClick(const PointerEventData&) override;
    // As if clicked (keyboard confirmation, tests).
    void Press();
};

}  // namespace engine
