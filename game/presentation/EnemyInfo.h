#pragma once
#include "engine/ui/PointerHandler.h"
#include "game/presentation/GameInteractable.h"

// Hovering it describes the current or the next enemy in the tooltip.
class EnemyInfo : public GameInteractable, public engine::PointerHandler {
public:
    bool NextEnemy = false;

    void Entered() override;
    void Exited() override;
    void OnPointerEnter(const engine::PointerEventData&) override { Entered(); }
    void OnPointerExit(const engine::PointerEventData&) override { Exited(); }
};
