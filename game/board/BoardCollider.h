#pragma once
#include <string>

#include "engine/core/Component.h"

// Builds a board's ring wall out of 48 segments, each turned 7.5° further about the vertical axis.
class BoardCollider : public engine::Component {
public:
    std::string boardSegmentPrefab;  // template of one segment

    static constexpr int SegmentCount = 48;
    static constexpr float SegmentAngle = 7.5f;  // degrees between neighbours

    void Start() override;
};
