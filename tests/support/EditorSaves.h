/*
 * Offers tests four ways to give a file new text, each a label paired with a function. They differ
 * in what a watcher of the folder sees: a rewrite, a rename over the file, or a removal followed
 * by a new file. A test can loop over the table at the end, so a new way has to be added there
 * too.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace rv::test {

// The ways editors save a file, for the tests of what must notice each save once.
struct EditorSave {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing.
    void (*save)(const std::filesystem::path& file, const std::string& text);
};

inline constexpr EditorSave kWriteInPlace{
    "written in place",
    [](const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }};

inline constexpr EditorSave kTemporaryRenamedOver{
    "a temporary renamed over it", [](const std::filesystem::path& file, const std::string& text) {
        // For "level.json" this is ".level.json.tmp" in the same folder.
        const std::filesystem::path temporary = file.parent_path() / ("." + file.filename().string() + ".tmp");
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the rename.
        std::ofstream(temporary) << text;
        std::filesystem::rename(temporary, file);
    }};

inline constexpr EditorSave kDeletedAndMadeAfresh{"deleted and made afresh",
                                                  [](const std::filesystem::path& file, const std::string& text) {
                                                      std::filesystem::remove(file);
                                                      std::ofstream(file) << text;
                                                  }};

inline constexpr EditorSave kMovedInFromElsewhere{
    "moved in from another folder", [](const std::filesystem::path& file, const std::string& text) {
        // One folder up: "a/b/level.json" passes through "a/level.json", replacing a file of that
        // name there.
        const std::filesystem::path elsewhere = file.parent_path().parent_path() / file.filename();
        std::ofstream(elsewhere) << text;
        std::filesystem::rename(elsewhere, file);
    }};

inline constexpr EditorSave kEditorSaves[] = {kWriteInPlace, kTemporaryRenamedOver, kDeletedAndMadeAfresh,
                                              kMovedInFromElsewhere};

}  // namespace rv::test
