/*
 * Has the bot play each wanted level and tells which ones it finishes. Parse makes the list of
 * levels, and Run passes them one by one to PlayLevel and prints each result as a table row or a
 * JSON line. PlayLevel gets only text back from Lookahead::TextFromCopy, so the simulator's report
 * is dumped to JSON inside the call and parsed again outside it.
 */
#include "app/sim/Validator.h"

#include <cstdio>
#include <iostream>

#include "app/common/ScriptOptions.h"
#include "app/sim/Lookahead.h"
#include "app/sim/SimOptions.h"
#include "app/sim/Simulator.h"
#include "game/content/GameContent.h"

namespace rv {

namespace {
// "3,5-7" as 3, 5, 6, 7.
bool ParseLevels(const std::string& text, std::vector<int>& out) {
    std::vector<ScriptOptions::FrameRange> ranges;
    if (!ScriptOptions::ParseRanges(text, ranges)) return false;
    for (const ScriptOptions::FrameRange& range : ranges) {
        // Ranges before a bad one have already been added to out, so the list is of no use after a
        // false.
        if (range.first < 1 || range.last > GameContent::kLevelTemplates) return false;
        for (long level = range.first; level <= range.last; ++level) out.push_back(static_cast<int>(level));
    }
    return true;
}

std::string Figure(const nlohmann::json& value, const char* format) {
    // A null figure shows as a dash. The format must take exactly one double.
    if (value.is_null()) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value.get<double>());
    return text;
}
}  // namespace

std::optional<std::string> Validator::Parse(const std::vector<std::string>& args, Options& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            out.json = true;
        } else if (args[i] == "--levels") {
            if (i + 1 >= args.size()) return std::string("validate --levels needs a list such as 1-30 or 3,5-7");
            const std::string& list = args[++i];
            // The levels are appended, so "--levels 1-2 --levels 5" plays 1, 2 and 5.
            if (!ParseLevels(list, out.levels))
                return "validate --levels takes levels from 1 to " + std::to_string(GameContent::kLevelTemplates) +
                       " such as 1-30 or 3,5-7, not '" + list + "'";
        } else {
            return "validate: unknown option '" + args[i] + "' (it takes --levels LIST and --json)";
        }
    }
#ifdef __EMSCRIPTEN__
    // Placed after the loop, so a bad argument gets its own message in this build too.
    return std::string(SimOptions::kNoBotHere);
#endif
    if (out.levels.empty())
        for (int level = 1; level <= GameContent::kLevelTemplates; ++level) out.levels.push_back(level);
    return std::nullopt;
}

nlohmann::json Validator::PlayLevel(int level) {
    const std::string text = Lookahead::TextFromCopy([level] {
        SimOptions options;
        options.presets = {{"LEVEL_V2", std::to_string(level)}};
        options.bot = true;
        // The run stops at the first finish line; the frame count below only bounds a run that
        // never gets there.
        options.until = {{"game", "ReachedFinishLine"}};
        options.script.frames = kFramesPerLevelAtMost;
        // Keeps the simulator's summary out of the table or the JSON lines on standard output.
        options.printsSummary = false;
        nlohmann::json played;
        try {
            Simulator simulator(std::move(options));
            const int exitCode = simulator.Run();
            // A copy, because the simulator is gone at the end of this block.
            played = simulator.BotReport();
            // Covers failures the bot knows nothing of, such as exit code 3 for a content error.
            // Exceptions below end up in the same field, so the caller has one place to look.
            if (exitCode != 0 && !played.contains("problem"))
                played["problem"] = "the run ended with exit code " + std::to_string(exitCode);
        } catch (const std::exception& e) {
            played["problem"] = e.what();
        }
        return played.dump();
    });
    const nlohmann::json report = nlohmann::json::parse(text);
    nlohmann::json result = {{"level", level}, {"finished", false}};
    const auto& levels = report.value("levels", nlohmann::json::array());
    // The run ends at its first finish, so the first entry is the level asked for. With no entry
    // the result stays unfinished. The entry replaces the whole object, which is why the level is
    // set again after it.
    if (!levels.empty()) result = levels.front();
    result["level"] = level;
    if (report.contains("problem")) result["problem"] = report["problem"];
    // The options that play the same run again, with any build of the simulator.
    nlohmann::json args = {"--set", "LEVEL_V2=" + std::to_string(level)};
    // Each option and its value are separate elements, as a program receives its arguments.
    for (const auto& tap : report.value("taps", nlohmann::json::array())) args.insert(args.end(), {"--tap", tap});
    args.insert(args.end(), {"--hold", report.value("hold", ""), "--frames", std::to_string(report.value("frames", 0L)),
                             "--until", "game:ReachedFinishLine"});
    result["hold"] = report.value("hold", "");
    result["args"] = args;
    return result;
}

const char* Validator::TableHeader() { return "level  finished  game time  stops  picked  clearance  window"; }

std::string Validator::TableRow(const nlohmann::json& played) {
    char row[128];
    const bool finished = played.value("finished", false);
    // The widths match the columns of TableHeader and must change with it. The strings made for
    // the c_str() calls last until snprintf has returned. "gameTime" is read only for a finished
    // level, which must have it.
    std::snprintf(row, sizeof row, "%5d  %-8s  %9s  %5d  %6d  %9s  %6s", played.value("level", 0),
                  finished ? "yes" : "NO", finished ? (Figure(played["gameTime"], "%.2f") + " s").c_str() : "-",
                  played.value("stops", 0), played.value("picked", 0),
                  Figure(played.value("clearance", nlohmann::json()), "%.3f").c_str(),
                  Figure(played.value("window", nlohmann::json()), "%.0f").c_str());
    return row;
}

int Validator::Run(const Options& options) {
    // With --json standard output carries nothing but one object a level; complaints go to the
    // error output. Each line is flushed, so a long validation shows how far it is.
    if (!options.json) std::cout << TableHeader() << std::endl;
    std::string unfinished;
    for (const int level : options.levels) {
        const nlohmann::json played = PlayLevel(level);
        if (options.json)
            std::cout << played.dump() << std::endl;
        else
            std::cout << TableRow(played) << std::endl;
        if (!played.value("finished", false)) {
            unfinished += (unfinished.empty() ? "" : ", ") + std::to_string(level);
            if (played.contains("problem"))
                std::cerr << "railvex-sim: validate: " << played["problem"].get<std::string>() << "\n";
        }
    }
    if (unfinished.empty()) return 0;
    // The comma tells one level from several: "4" gives "level 4", and "4, 9" gives "levels 4, 9".
    std::cerr << "railvex-sim: validate: the bot could not finish level"
              << (unfinished.find(',') != std::string::npos ? "s " : " ") << unfinished << "\n";
    return 1;
}

}  // namespace rv
