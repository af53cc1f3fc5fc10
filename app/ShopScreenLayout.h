#pragma once
#include "engine/core/Scene.h"

class ShopScreen;

// The pact offer's widgets under a screen whose content already exists: the offer view (the two tag buttons with
// their title, the row's three cards with their title, Skip and Reroll) and the sell view (the five pact icons to
// sell one of, and Cancel).
namespace ShopScreenLayout {

void Build(engine::Scene& scene, ShopScreen& screen);

}  // namespace ShopScreenLayout
