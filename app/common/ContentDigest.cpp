/*
 * A folder is reduced to one hash in two passes: the first collects the relative paths of its
 * regular files, the second feeds each file to a single Sha256 in sorted order. The first failure
 * ends the run with a problem and an empty hash, so a partial digest is never returned.
 */
#include "app/common/ContentDigest.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "engine/Sha256.h"

namespace rv {

namespace {
void AddLength(Sha256& digest, uint64_t length) {
    uint8_t bytes[8];
    // Most significant byte first, whatever the machine's own order: a length of 258 ends in the
    // bytes 1, 2.
    for (int i = 0; i < 8; ++i) bytes[i] = uint8_t(length >> (56 - 8 * i));
    digest.Add(bytes, sizeof bytes);
}

bool AddFile(Sha256& digest, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::array<char, 1 << 16> chunk;
    // The whole file is gathered first because its length goes into the digest ahead of its bytes.
    // The last short read fails but still reports a count, which keeps the tail: 70000 bytes
    // arrive as 65536 and then 4464.
    std::string bytes;
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) bytes.append(chunk.data(), size_t(in.gcount()));
    if (in.bad()) return false;
    AddLength(digest, bytes.size());
    digest.Add(bytes);
    return true;
}
}  // namespace

ContentDigest ContentDigest::Of(const std::filesystem::path& folder) {
    ContentDigest result;
    std::error_code ec;
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::follow_directory_symlink, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
    if (ec) {
        result.problem_ = "cannot read the content folder " + folder.string() + ": " + ec.message();
        return result;
    }
    // Directory iteration has no set order, so without the sort equal folders could give different
    // digests.
    std::sort(files.begin(), files.end());
    Sha256 digest;
    for (const std::string& file : files) {
        digest.Add(file);
        // The explicit length of 1 is needed: built from the bare literal, the view would stop at
        // the zero and add nothing.
        digest.Add(std::string_view("\0", 1));
        if (!AddFile(digest, folder / file)) {
            result.problem_ = "cannot read the content file " + (folder / file).string();
            return result;
        }
    }
    result.hex_ = digest.Hex();
    return result;
}

}  // namespace rv
