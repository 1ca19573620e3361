/*
 * Loads the whole content folder into one process-wide object, and can later replace a single
 * level in it. Read fills a fresh GameContent and moves it into the store only after each step has
 * passed, so a ContentError leaves what Loaded() returns as it was. Inside, problems travel as
 * ContentError; Read and RereadLevel turn them into message strings for the caller. Trains must be
 * read before the shop, whose items are checked against them.
 */
#include "game/content/GameContent.h"

#include <algorithm>
#include <regex>

#include "game/content/ContentReader.h"
#include "game/content/FontFile.h"
#include "game/content/TrainDefinition.h"
#include "game/progress/StorageManager.h"
#include "platform/NumberCulture.h"

namespace rv {

namespace fs = std::filesystem;

namespace {
GameContent& Store() {
    static GameContent content;
    return content;
}

// Directory order is unspecified, so sorting keeps the first reported problem the same from run to
// run. A folder that cannot be opened gives an empty list through ec, and the caller's check for
// required files then reports, for example, level01.json as missing.
std::vector<fs::path> JsonFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

const GameContent& GameContent::Loaded() { return Store(); }

std::optional<std::string> GameContent::Read(const fs::path& contentDir) {
    try {
        GameContent content;
        content.ReadFiles(contentDir);
        // Loaded() hands out a reference to this same object, which stays valid across a second
        // Read, but pointers to levels or trains inside it do not survive the move.
        Store() = std::move(content);
        return std::nullopt;
    } catch (const ContentError& e) {
        return std::string(e.what());
    }
}

void GameContent::ReadFiles(const fs::path& contentDir) {
    dir = contentDir;
    if (!fs::is_directory(dir))
        throw ContentError(dir.string() +
                           ": the content folder is missing (set RAILVEX_CONTENT_DIR to the game's content/)");
    settings = ReadSettings(dir / "game.json", "game.json");
    ReadLevels();
    ReadTrains();
    shop = ShopDefinition::Read(dir / "shop.json", "shop.json", trains);
    sounds = SoundSynth::Load(dir / "sounds.json", "sounds.json");
    FontFile::Read(dir / kFontFile,
                   kFontFile);  // the headless game draws no text, but must start only where a window could
}

GameContent::Settings GameContent::ReadSettings(const fs::path& file, const std::string& shownName) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    Settings settings;
    settings.culture = r.String("culture", settings.culture);
    // The default culture goes through the same lookup as one named in the file.
    if (!NumberCulture::Find(settings.culture)) r.Fail("culture", "names no number culture the game knows");
    settings.feedbackAddress = r.String("feedbackAddress", "");
    settings.feedbackSubject = r.String("feedbackSubject", "");
    return settings;
}

void GameContent::ReadLevels() {
    for (const fs::path& file : JsonFilesIn(dir / "levels")) {
        const std::string filename = file.filename().string();
        const int number = LevelNumberOf(filename);
        // The name holds exactly two digits, so each number has one file and emplace never meets a
        // taken key.
        levels.emplace(number, LevelDefinition::Read(file, "levels/" + filename, number));
    }
    // The game plays every template from 1 to 30 in turn, so a gap would only show when played.
    for (int number = 1; number <= kLevelTemplates; ++number)
        if (!levels.count(number))
            throw ContentError("levels/level" + std::string(number < 10 ? "0" : "") + std::to_string(number) +
                               ".json: is missing; the game plays the levels 01 to 30 in turn");
}

int GameContent::LevelNumberOf(const std::string& fileName) {
    // levelNN.json is the template "Levels/LevelNN" (without the leading zero).
    static const std::regex name(R"(level(\d\d)\.json)");
    std::smatch m;
    const std::string shown = "levels/" + fileName;
    // The pattern must match the whole name, so one with a folder in it is refused before
    // RereadLevel builds a path from it. It still lets through 00 and 31 to 99, which the range
    // check below turns away.
    if (!std::regex_match(fileName, m, name))
        throw ContentError(shown + ": level files are named level01.json to level30.json");
    const int number = std::stoi(m[1]);
    if (number < 1 || number > kLevelTemplates) throw ContentError(shown + ": level numbers go from 01 to 30");
    return number;
}

std::optional<std::string> GameContent::RereadLevel(const std::string& fileName) {
    try {
        // The new level is read completely before the assignment, so a ContentError leaves the old
        // one untouched.
        const int number = LevelNumberOf(fileName);
        // In place: the level's template reads the definition where it always was.
        Store().levels[number] = LevelDefinition::Read(Store().dir / "levels" / fileName, "levels/" + fileName, number);
        return std::nullopt;
    } catch (const ContentError& e) {
        return std::string(e.what());
    }
}

void GameContent::ReadTrains() {
    for (const fs::path& file : JsonFilesIn(dir / "trains")) {
        const std::string shown = "trains/" + file.filename().string();
        TrainDefinition train = TrainDefinition::Read(file, shown);
        if (file.stem().string() != train.name) throw ContentError(shown + ": name: must match the file name");
        // The key is copied from train.name before the train is moved, because the pair builds its
        // first member first. The check above keeps keys unique, as a folder holds each file name
        // once.
        trains.emplace(train.name, std::move(train));
    }
    for (const char* required : {StorageManager::kDefaultTrainItem, TrainDefinition::kBonusTrainName})
        if (!trains.count(required)) throw ContentError(std::string("trains/") + required + ".json: is missing");
}

}  // namespace rv
