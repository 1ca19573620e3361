#pragma once

namespace rv {

// What a pooled object learns when the pool hands it out, after it has been placed and
// switched on.
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnObjectSpawn() = 0;
};

}  // namespace rv
