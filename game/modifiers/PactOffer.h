#pragma once
#include <functional>
#include <vector>

struct PactAsset;

// The pact offers that upgrades and the two fruits open on the shop screen: a row of up to three distinct assets
// drawn by rarity from a pool, and a second row for the reroll button while the shop is upgraded.
namespace PactOffer {

// Whether an asset may join the row drawn so far.
using Accept = std::function<bool(const std::vector<const PactAsset*>& row, const PactAsset& asset)>;

inline constexpr std::size_t RowSize = 3;
// Draws a row may spend before it ends shorter: a pool in which too few assets can pass would otherwise draw forever.
inline constexpr int MaxDrawsPerRow = 100;

// Draws until the row holds min(3, the pool's size) assets, refusing repeats and what `accept` refuses.
std::vector<const PactAsset*> FillRow(const std::vector<const PactAsset*>& pool, const Accept& accept = {});

// Enables the shop screen and shows a row from the pool, with a second one drawn the same way while the shop is
// upgraded.
void Show(const std::vector<const PactAsset*>& pool, const Accept& accept = {});

}  // namespace PactOffer
