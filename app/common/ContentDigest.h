#pragma once
#include <filesystem>
#include <string>

namespace rv {

// The SHA-256 of a content folder: every regular file under it, in the order of their paths
// relative to the folder (byte order, '/' between folders), each as its relative path, a zero
// byte, its length as 8 bytes (big-endian) and its bytes. Any change to a level, a train, a
// sound or the font gives another digest; where the folder lies on the disk does not.
class ContentDigest {
public:
    // Sets the digest, or the problem (a file that cannot be read) naming the file.
    static ContentDigest Of(const std::filesystem::path& folder);

    bool Ok() const { return problem_.empty(); }
    const std::string& Hex() const { return hex_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string hex_;
    std::string problem_;
};

}  // namespace rv
