#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

// Words the quit button and its confirmation for the phone; the quit itself belongs to the urn menu.
class QuitToDesktop : public engine::Component {
public:
    engine::Handle<engine::Label> t;               // the quit button's label
    engine::Handle<engine::Label> areYouSureText;  // the confirmation's label

    void Start() override;
};
