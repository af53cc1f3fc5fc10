#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "game/presentation/GameInteractable.h"

namespace engine {
class Label;
}
class Domain;

// One registered domain in the urn's domain row: its name, and its description in the tooltip while hovered.
class DomainIcon : public GameInteractable, public engine::PointerHandler {
public:
    engine::Handle<Domain> domain;
    engine::Handle<engine::Label> nameText;  // optional

    void SetDomain(Domain* d);

    void Entered() override;
    void Exited() override;
    void OnPointerEnter(const engine::PointerEventData&) override { Entered(); }
    void OnPointerExit(const engine::PointerEventData&) override { Exited(); }
    void OnDisable() override;
};
