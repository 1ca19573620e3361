#include "engine/Sha256.h"

#include <string>

#include <gtest/gtest.h>

namespace rv {
namespace {

struct KnownDigest {
    std::string bytes;
    const char* hex;
};

// The published test vectors: the empty message, one block, a message whose padding spills
// into a second block, and a long one of many blocks.
TEST(Sha256, GivesThePublishedDigests) {
    const KnownDigest cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const KnownDigest& known : cases)
        EXPECT_EQ(Sha256::HexOf(known.bytes), known.hex) << known.bytes.size() << " bytes";
}

// Content files are fed a piece at a time: where the pieces break must not matter, including
// breaks on and around the 64-byte blocks.
TEST(Sha256, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::string message;
    for (int i = 0; i < 300; ++i) message += char('a' + i % 26);
    const std::string whole = Sha256::HexOf(message);
    for (const size_t piece : {size_t(1), size_t(7), size_t(55), size_t(56), size_t(63), size_t(64), size_t(65)}) {
        Sha256 digest;
        for (size_t at = 0; at < message.size(); at += piece) digest.Add(std::string_view(message).substr(at, piece));
        EXPECT_EQ(digest.Hex(), whole) << "pieces of " << piece;
    }
    EXPECT_NE(Sha256::HexOf(message.substr(1)), whole);
}

}  // namespace
}  // namespace rv
