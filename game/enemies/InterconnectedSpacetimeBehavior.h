#pragma once
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"
#include "game/enemies/EnemyBehavior.h"

class Aura;
class Piece;

// Two portals behind their own walls: a piece that enters one during a shot comes out of the other, and each passage
// shrinks both until the next player turn opens them again.
class InterconnectedSpacetimeBehavior : public EnemyBehavior {
public:
    static constexpr const char* WallTemplate = "Prefabs/UtilityWalls/EWalls_PortalLines";
    static constexpr float PortalRadius = 2.0f;     // tenths of a unit, at every player turn start
    static constexpr float PassageShrink = 0.15f;   // tenths of a unit off both portals per passage
    static constexpr float EmergingSpeed = 1.0f;    // units/s of an enemy piece out of the far portal
    static inline const glm::vec3 RedPortalSpot{1.0f, 0.0f, 0.25f};
    static inline const glm::vec3 BluePortalSpot{-1.0f, 0.0f, -0.25f};

    std::vector<engine::Handle<Piece>> portalingPieces;  // arrived through one portal, not yet out of the other
    engine::Handle<engine::GameObject> wall;
    engine::Handle<Aura> redPortal, bluePortal;

    InterconnectedSpacetimeBehavior();
    engine::Routine Appear() override;
    void Destroy() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnAuraEntered(AuraArgs& args);
    engine::Handle<Aura> MakePortal(const glm::vec4& color, const glm::vec3& spot);
};
