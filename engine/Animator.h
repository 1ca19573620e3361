#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace rv {

// Integer parameters by name that pick what a model shows (idle, wave, walk); the front end
// and the model's own components read them.
class Animator final : public Component {
public:
    Animator() { RunsNoFrameHooks(); }
    void SetInteger(const std::string& name, int value) { parameters_[name] = value; }
    int GetInteger(const std::string& name) const {
        const auto it = parameters_.find(name);
        return it == parameters_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, int> parameters_;
};

}  // namespace rv
