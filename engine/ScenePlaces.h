#pragma once
#include <cstdint>

namespace rv {

// A run of places in the scene order, kept at one moment for objects that are made later: what
// the runtime builds in them is drawn where objects made at that moment would have been drawn,
// among the objects made before and after, and ties in the drawing fall as they would have.
// Objects made once the run is used up take their own places, after everything made so far.
struct ScenePlaces {
    uint64_t next = 0;
    uint64_t end = 0;

    bool Empty() const { return next >= end; }
};

}  // namespace rv
