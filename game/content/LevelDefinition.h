#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rv {

// One level as its content file describes it. Everything along the track is placed by its
// distance along the track ("at") and its side, so a level reads like a route card.
struct LevelDefinition {
    enum class Side { Left, Right, Middle };
    enum class ObstacleKind { Gate, Block, BigGate, Block2, Rotating };

    struct Obstacle {
        ObstacleKind kind = ObstacleKind::Gate;
        float at = 0;
        Side side = Side::Right;  // where a gate's post stands
        float startDelay = 0;
        float stopAfter = 3.0f;  // the stop trigger stands this far beyond the obstacle
        float spinSpeed = 90;    // degrees per second, rotating obstacles only
    };
    struct Passenger {
        float at = 0;
        Side side = Side::Left;
        bool gift = false;
    };
    // A row of coins laid along the track when the level starts, one every 0.55 from just past
    // `from` until `to` is reached.
    struct CoinRow {
        float from = 9;
        float to = 50;
    };
    struct Crowd {
        float at = 0;
        Side side = Side::Left;
        int people = 6;
    };

    int number = 0;    // n of "Levels/Level" + n
    std::string file;  // for messages
    bool isBonusLevel = false;
    std::vector<glm::vec3> trackPoints;
    float trackWidth = 2.2f;
    float levelLength = 50;
    float finishLine = 48;
    float platformFrom = 40, platformTo = 60;
    Side platformSide = Side::Left;
    // From the track's centre line to the platform's near edge, and across the platform from
    // there: the edge stands just clear of the widest train, over the track bed.
    float platformOffset = 0.75f;
    float platformWidth = 2.4f;
    glm::vec4 groundColor{0.55f, 0.8f, 0.45f, 1};
    int scenerySeed = 1;
    int buildingsPerSide = 24;
    std::vector<Obstacle> obstacles;
    std::vector<Passenger> passengers;
    std::vector<Crowd> crowds;
    std::vector<CoinRow> coinRows;

    // Reads and checks one level file; throws ContentError naming the file and the field.
    static LevelDefinition Read(const std::filesystem::path& file, const std::string& shownName, int number);
};

}  // namespace rv
