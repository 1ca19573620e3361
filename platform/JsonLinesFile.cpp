#include "platform/JsonLinesFile.h"

#include <fstream>

#include "engine/Log.h"

namespace rv {

namespace fs = std::filesystem;

JsonLinesFile::JsonLinesFile(fs::path file, std::uintmax_t rotateAtBytes)
    : file_(std::move(file)), olderFile_(fs::path(file_) += ".1"), rotateAtBytes_(rotateAtBytes) {}

void JsonLinesFile::Append(const nlohmann::json& line) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
    fs::create_directories(file_.parent_path(), ignored);
    // Names come from the game's code, but a stray non-UTF-8 byte must not throw mid-frame.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    MakeRoomFor(text.size());
    std::ofstream out(file_, std::ios::app);
    out << text;
    out.flush();
    if (out || warned_) return;
    warned_ = true;
    Log::Warning("Could not append to " + file_.filename().string() + "; its events are dropped");
}

void JsonLinesFile::MakeRoomFor(std::uintmax_t lineBytes) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file_, ec);
    if (ec || size == 0 || size + lineBytes <= rotateAtBytes_) return;
    // A rename that fails leaves the file growing; the line is still written.
    fs::rename(file_, olderFile_, ec);
}

}  // namespace rv
