#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"

class Pact;
struct PactAsset;
namespace engine {
class Image;
}

// Another player's pact in the online mode: its tag's icon, and its description on hover.
class GamePlayerPactIcon : public engine::Component, public engine::PointerHandler {
public:
    std::unique_ptr<Pact> ReferencePact;  // made from the asset, never registered
    engine::Handle<engine::Image> icon;

    GamePlayerPactIcon();
    ~GamePlayerPactIcon() override;

    // An identifier that names no pact class leaves the icon without a pact (the registry logs it).
    void SetPact(const PactAsset& asset);
    void OnPointerEnter(const engine::PointerEventData&) override;
    void OnPointerExit(const engine::PointerEventData&) override;
};
