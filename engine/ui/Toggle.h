#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off box; its check graphic shows while it is on.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;  // only when the value really changes
    Handle<Graphic> graphic;     // the check mark

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnPointerClick(const PointerEventData&) override;
    void LateUpdate() override;

private:
    bool isOn_ = false;
};

}  // namespace engine
