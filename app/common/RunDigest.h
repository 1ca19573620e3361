#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Sha256.h"

namespace rv {

// A fingerprint of what a run did: the SHA-256 of its trace events, each as the simulator's
// trace writes it but without the real time ("rt"), which no two runs share. The log's messages
// and the simulator's own state lines are left out: the desktop and the simulator log different
// things about their devices, and the game's behaviour is all in the other events. A recording
// ends with the digest of its run, and a replay that comes to another digest went another way.
class RunDigest {
public:
    void Add(const nlohmann::json& event, long frame, double gameTime);
    long Events() const { return events_; }
    // Finishes the digest.
    std::string Hex() { return digest_.Hex(); }

private:
    Sha256 digest_;
    long events_ = 0;
};

}  // namespace rv
