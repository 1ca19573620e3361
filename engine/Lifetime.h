#pragma once
#include <memory>

namespace rv {

// A token every engine object carries so that weak references can tell when it is gone.
// Expiring it (on destruction) turns every Ref to the object into null at once.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }

    std::weak_ptr<char> Token() const { return token_; }
    bool Expired() const { return token_ == nullptr; }
    void Expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

}  // namespace rv
