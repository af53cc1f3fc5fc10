#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class PentagramSection;

// A pentagram drawn on the board, two of whose sections are lit at a time; it tells whether the Opus stands in a lit
// one.
class Pentagram : public engine::Component {
public:
    static constexpr int ShownSections = 2;

    static inline engine::Handle<Pentagram> Instance;  // the pentagram that woke last

    std::vector<engine::Handle<PentagramSection>> pentagonSections;  // set by the template

    void Awake() override;
    // Hides every section and clears what they saw, then lights two of them at random.
    void ActivateRandomSections();
    // Whether the Opus is inside a lit section.
    bool PieceInside() const;
};
