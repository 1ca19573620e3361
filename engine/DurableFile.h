#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace rv {

// The few file operations the profile's files need, each safe against a crash at any moment and
// against a name planted in the profile folder: a file is replaced only by a complete copy, a
// new file never follows a symlink or reuses a name that exists, and reading never blocks.
class DurableFile {
public:
    enum class Outcome { Done, Missing, Exists, Failed };
    struct Result {
        Outcome outcome = Outcome::Done;
        std::string error;  // what failed, for a message (empty when done)
        explicit operator bool() const { return outcome == Outcome::Done; }
    };

    // Reads a whole regular file of at most mostBytes; a folder, a pipe or a device at the name
    // is a failure, and so is a larger file.
    static Result Read(const std::filesystem::path& file, std::string& text, std::uintmax_t mostBytes);
    // Writes the text to a fresh temporary file beside the file (a unique name, opened with
    // O_EXCL | O_NOFOLLOW), syncs it, and renames it over the file: after a crash the file holds
    // its old or its new text, never a part. The file's permission bits are kept.
    static Result Replace(const std::filesystem::path& file, std::string_view text);
    // Writes a file that must not exist yet (Outcome::Exists when one does).
    static Result CreateNew(const std::filesystem::path& file, std::string_view text, mode_t mode);
    // The names Replace gives its temporary files: a process killed while saving leaves one.
    static bool IsTemporaryOf(const std::filesystem::path& candidate, const std::filesystem::path& file);
};

}  // namespace rv
