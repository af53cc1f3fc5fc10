#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class Piece;

// The icons of the sigils attached to a piece, shown just above it, with a decal under them while there are any.
class PieceCanvas : public engine::Component {
public:
    static constexpr float Height = 0.108f;  // units above the piece's centre

    std::string sigilIconPrefab;                   // template of one icon (authored)
    engine::Handle<engine::GameObject> sigilIcons; // holder of the icons (authored)
    engine::Handle<engine::GameObject> sigilDecal; // optional (authored)
    engine::Handle<Piece> p;

    void Awake() override;
    void Update() override;
};
