#include "platform/JsonLinesFile.h"

#include <fstream>

#include "engine/Log.h"

namespace rv {

void JsonLinesFile::Append(const nlohmann::json& line) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
    std::filesystem::create_directories(file_.parent_path(), ignored);
    std::ofstream out(file_, std::ios::app);
    // Names come from the game's code, but a stray non-UTF-8 byte must not throw mid-frame.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (out || warned_) return;
    warned_ = true;
    Log::Warning("Could not append to " + file_.filename().string() + "; its events are dropped");
}

}  // namespace rv
