/*
 * Registers its object with the camera, so CameraFollow::Instance must be set before this Awake.
 */
#include "game/shop/TrainShopViewpoint.h"

#include "engine/SceneObject.h"
#include "game/train/CameraFollow.h"

namespace rv {

void TrainShopViewpoint::Awake() { CameraFollow::Instance->tsForTrainShop = &Object(); }

}  // namespace rv
