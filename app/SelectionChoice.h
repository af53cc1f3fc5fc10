#pragma once

class PactIcon;
class UrnScreen;

// What the built-in players pick when the urn asks for a pact (an enemy's or an upgrade's selection): the first pact
// it shows, the fixed icons before the generic ones.
struct SelectionChoice {
    // None while no selection is open or it shows no pact.
    static PactIcon* For(const UrnScreen& urn);
};
