#include "game/track/PeopleDensity.h"

#include <utility>

#include "engine/Random.h"
#include "engine/SceneObject.h"

namespace rv {

void PeopleDensity::Start() {
    allChildren.assign(Object().Children().begin(), Object().Children().end());
    Shuffle();
    const int childCount = static_cast<int>(allChildren.size());
    for (int i = KeptCount(childCount); i < childCount; ++i)
        if (SceneObject* person = allChildren[i].Get()) person->SetActive(false);
}

// Every place swaps with any place: a slightly uneven shuffle, which is how crowds have always
// been thinned in this game.
void PeopleDensity::Shuffle() {
    const int count = static_cast<int>(allChildren.size());
    for (int i = 0; i < count; ++i) std::swap(allChildren[i], allChildren[Random::Range(0, count)]);
}

int PeopleDensity::KeptCount(int childCount) const {
    const float share = static_cast<float>(childCount) * kShareOfChildren;
    return static_cast<int>(density * share);
}

}  // namespace rv
