#include "game/pacts/AbilityAsset.h"

#include <algorithm>

bool AbilityAsset::HasTag(AbilityTag tag) const { return std::find(Tags.begin(), Tags.end(), tag) != Tags.end(); }
