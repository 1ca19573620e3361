/*
 * Turns one level's JSON file into a LevelDefinition, checking values as they are read and
 * stopping at the first bad one with a ContentError. The track points come first because their
 * summed length becomes the upper bound for the finish line, the platform ends and the places of
 * obstacles, passengers, crowds and coin rows. Optional fields mostly fall back to the defaults of
 * the structs, while the scenery seed falls back to the level number. The helpers before Read hold
 * the limits and turn names into enum values.
 */
#include "game/content/LevelDefinition.h"

#include <sstream>

#include <glm/gtx/norm.hpp>

#include "game/content/ContentReader.h"
#include "game/content/TrainDefinition.h"

namespace rv {

namespace {
// A distance as a person writes it: 5.89, not 5.890000.
std::string Decimal(float value) {
    // A stream's default format gives six significant digits and drops trailing zeros, where
    // std::to_string prints six decimals every time.
    std::ostringstream text;
    text << value;
    return text.str();
}

// The limits of a level file (the README's table). A track stays well inside the distances a
// float still counts in steps of a sample, and every list stays a size a frame can walk.
constexpr ContentReader::Range kCoordinate{-10000, 10000};
constexpr float kLongestTrack = 20000;
constexpr size_t kMostTrackPoints = 1000;
constexpr ContentReader::Range kTrackWidth{0.5, 20};
constexpr ContentReader::Range kPlatformOffset{0, 20};
constexpr ContentReader::Range kPlatformWidth{0.5, 20};
// The top is the largest 32-bit int, so a seed fits the int that holds it.
constexpr ContentReader::Range kSeed{0, 2147483647};
constexpr ContentReader::Range kBuildingsPerSide{0, 200};
constexpr size_t kMostObstacles = 200, kMostPassengers = 1000, kMostCrowds = 100, kMostCoinRows = 50;
constexpr ContentReader::Range kStartDelay{0, 60};
constexpr ContentReader::Range kStopAfter{0, 50};
constexpr ContentReader::Range kSpinSpeed{-1000, 1000};
constexpr ContentReader::Range kPeople{1, 40};
constexpr float kLongestCoinRow = 200;

LevelDefinition::Side ReadSide(const ContentReader& r, const std::string& fallback) {
    const std::string side = r.OneOf("side", {"left", "right", "middle"}, fallback);
    return side == "left"    ? LevelDefinition::Side::Left
           : side == "right" ? LevelDefinition::Side::Right
                             : LevelDefinition::Side::Middle;
}

LevelDefinition::ObstacleKind ReadKind(const ContentReader& r) {
    // A new kind needs its name in this list and a branch below, because a name that matches no
    // branch ends up as Rotating.
    const std::string kind = r.OneOf("kind", {"gate", "block", "bigGate", "block2", "rotating"}, "");
    using K = LevelDefinition::ObstacleKind;
    if (kind == "gate") return K::Gate;
    if (kind == "block") return K::Block;
    if (kind == "bigGate") return K::BigGate;
    if (kind == "block2") return K::Block2;
    return K::Rotating;
}

float ReadDistance(const ContentReader& r, const char* field, float trackLength) {
    const float at = r.Float(field, {0, kLongestTrack});
    // The fixed range is checked first, then this track's own length. The message drops the
    // fraction: on a track 50.7 long, 60 fails and the text says 50, while 50.5 passes.
    if (at > trackLength)
        r.Fail(field, "must lie on the track, between 0 and its length " + std::to_string(int(trackLength)));
    return at;
}

// The track's length measured along its anchor points; the smoothed path is a little shorter.
float PolylineLength(const std::vector<glm::vec3>& points) {
    // Adds up the straight pieces: points (0,0,0), (0,0,30) and (40,0,30) give 30 + 40 = 70. Fewer
    // than two points give 0.
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    return length;
}
}  // namespace

LevelDefinition LevelDefinition::Read(const std::filesystem::path& file, const std::string& shownName, int number) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    LevelDefinition level;
    level.number = number;
    level.file = shownName;
    level.isBonusLevel = r.Bool("bonus", false);

    const ContentReader track = r.Child("track");
    for (const ContentReader& p : track.RequiredItems("points", kMostTrackPoints))
        level.trackPoints.push_back(p.AsPoint(kCoordinate));
    if (level.trackPoints.size() < 2) track.Fail("points", "needs at least two points");
    // distance2 is the squared distance, so the limit 1e-4 means closer than 0.01: points 0.005
    // apart give 0.000025 and fail, points 0.02 apart give 0.0004 and pass. Only neighbours are
    // compared, so a track may come back to an earlier point. The index in the message counts from
    // 0 and names the later point of the pair.
    for (size_t i = 1; i < level.trackPoints.size(); ++i)
        if (glm::distance2(level.trackPoints[i - 1], level.trackPoints[i]) < 1e-4f)
            track.Fail("points[" + std::to_string(i) + "]", "repeats the point before it");
    level.trackWidth = track.Float("width", level.trackWidth, kTrackWidth);
    // Measured once here, after the points have passed their checks, and handed to each
    // ReadDistance call below.
    const float length = PolylineLength(level.trackPoints);
    if (length > kLongestTrack)
        track.Fail("points", "make a track " + std::to_string(int(length)) + " long, at most " +
                                 std::to_string(int(kLongestTrack)));

    // Held to the general track limit and to the train's start, not to this track's measured
    // length, unlike the finish line after it.
    level.levelLength = r.Float("levelLength", {0, kLongestTrack});
    if (level.levelLength <= TrainDefinition::kLocomotiveStart)
        r.Fail("levelLength", "must be longer than the train's start at " + Decimal(TrainDefinition::kLocomotiveStart));
    level.finishLine = ReadDistance(r, "finishLine", length);

    const ContentReader platform = r.Child("platform");
    level.platformFrom = ReadDistance(platform, "from", length);
    level.platformTo = ReadDistance(platform, "to", length);
    // Equal ends are refused too, so a platform has a length above zero.
    if (level.platformTo <= level.platformFrom) platform.Fail("to", "must lie beyond 'from'");
    level.platformSide = ReadSide(platform, "left");
    level.platformOffset = platform.Float("offset", level.platformOffset, kPlatformOffset);
    level.platformWidth = platform.Float("width", level.platformWidth, kPlatformWidth);

    level.groundColor = r.Color("ground", level.groundColor);
    if (r.Has("scenery")) {
        const ContentReader scenery = r.Child("scenery");
        // Without a seed in the file the level number serves, so levels that name none still get
        // different seeds, and the same one at each start.
        level.scenerySeed = scenery.Int("seed", number, kSeed);
        level.buildingsPerSide = scenery.Int("buildingsPerSide", level.buildingsPerSide, kBuildingsPerSide);
    } else {
        level.scenerySeed = number;
    }

    for (const ContentReader& o : r.Items("obstacles", kMostObstacles)) {
        Obstacle obstacle;
        obstacle.kind = ReadKind(o);
        obstacle.at = ReadDistance(o, "at", length);
        obstacle.side = ReadSide(o, "right");
        obstacle.startDelay = o.Float("startDelay", 0, kStartDelay);
        obstacle.stopAfter = o.Float("stopAfter", obstacle.stopAfter, kStopAfter);
        // Read for each kind, though only rotating obstacles turn, so a value out of range fails
        // even on a gate.
        obstacle.spinSpeed = o.Float("spinSpeed", obstacle.spinSpeed, kSpinSpeed);
        level.obstacles.push_back(obstacle);
    }
    for (const ContentReader& p : r.Items("passengers", kMostPassengers)) {
        Passenger passenger;
        passenger.at = ReadDistance(p, "at", length);
        passenger.side = ReadSide(p, "left");
        passenger.gift = p.Bool("gift", false);
        level.passengers.push_back(passenger);
    }
    for (const ContentReader& c : r.Items("crowds", kMostCrowds)) {
        Crowd crowd;
        crowd.at = ReadDistance(c, "at", length);
        crowd.side = ReadSide(c, "left");
        crowd.people = c.Int("people", crowd.people, kPeople);
        level.crowds.push_back(crowd);
    }
    for (const ContentReader& c : r.Items("coinRows", kMostCoinRows)) {
        CoinRow row;
        row.from = ReadDistance(c, "from", length);
        row.to = ReadDistance(c, "to", length);
        if (row.to <= row.from) c.Fail("to", "must lie beyond 'from'");
        // Both ends already lie on the track, so this limits the number of coins rather than their
        // place. A row from 9 to 50 is 41 long and passes; one from 10 to 211 is 201 long and
        // fails. At one coin every 0.55, the longest row holds some 360.
        if (row.to - row.from > kLongestCoinRow)
            c.Fail("to", "must lie at most " + std::to_string(int(kLongestCoinRow)) + " beyond 'from'");
        level.coinRows.push_back(row);
    }
    return level;
}

}  // namespace rv
