#pragma once
#include <optional>

namespace engine {
class RectTransform;
}
class ShopScreen;
struct PactAsset;

// What the built-in players do on the pact offer: the first tag whose row holds anything, then the first card they
// can take without selling a pact (one they own is upgraded, a generic one needs no room), else Skip. A sell view
// they did not ask for is cancelled.
struct OfferChoice {
    enum class Kind { TAG, CARD, SKIP, CANCEL_SELL };
    Kind kind = Kind::SKIP;
    int index = 0;                     // the tag (1 or 2) or the card (from 0)
    const PactAsset* asset = nullptr;  // the card's
    engine::RectTransform* widget = nullptr;  // what a hand clicks for it

    // None while the offer is closed or its cards cannot be pressed yet.
    static std::optional<OfferChoice> For(const ShopScreen& screen);
    // Presses it through the screen's own handlers.
    void Apply(ShopScreen& screen) const;
};
