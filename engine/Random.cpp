#include "engine/Random.h"

namespace rv {

RandomStream Random::stream_;

}  // namespace rv
