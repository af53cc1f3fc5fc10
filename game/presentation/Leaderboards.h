#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class SteamPlayer;
namespace engine {
class Texture;
class Transform;
}  // namespace engine

// The leaderboards panel: the best scores, highest first, and the highest rounds in the order they came. Nothing
// in the game fills it yet.
class Leaderboards : public engine::Component {
public:
    static constexpr std::int64_t ScoreScale = 10000;  // a stored score is shown this many times larger

    engine::Handle<engine::GameObject> scoreParent, roundParent;
    // Makes one row (an object with a SteamPlayer) under the given parent.
    std::function<SteamPlayer*(engine::Transform* parent)> rowTemplate;

    void AddHighScore(const std::string& name, std::int64_t score, std::shared_ptr<engine::Texture> avatar);
    void AddHighestRound(const std::string& name, std::int32_t score, std::shared_ptr<engine::Texture> avatar);
    void ClearLeaderboards();

    // score × ScoreScale, held at the ends of the 64-bit range rather than wrapping round.
    static std::int64_t ScaledScore(std::int64_t score);
};
