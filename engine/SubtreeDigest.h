#pragma once
#include <string>

namespace rv {

class SceneObject;

// A fingerprint of how a subtree is laid out: every object's name, active flag and local
// position, rotation and scale, and what its mesh renderer draws (vertex positions, material
// colours), in tree order and bit for bit. Two builds that place one object a float's last bit
// apart give different digests, so traces of the same level can be compared across builds.
class SubtreeDigest {
public:
    static std::string Of(const SceneObject& root);  // 16 hexadecimal digits
};

}  // namespace rv
