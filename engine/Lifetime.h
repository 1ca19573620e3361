#pragma once
#include <memory>

#include "engine/BlockPoolAllocator.h"

namespace rv {

// A token every engine object carries so that weak references can tell when it is gone.
// Expiring it (on destruction) turns every Ref to the object into null at once. Most objects of a
// level (a wall, a window band, a wheel) are never referred to, so the token is only made when
// the first reference asks for it, from the block pool.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<char> Token() const {
        if (!token_ && !expired_) token_ = std::allocate_shared<char>(BlockPoolAllocator<char>{}, 0);
        return token_;
    }
    bool Expired() const { return expired_; }
    void Expire() {
        expired_ = true;
        token_.reset();
    }

private:
    mutable std::shared_ptr<char> token_;
    bool expired_ = false;
};

}  // namespace rv
