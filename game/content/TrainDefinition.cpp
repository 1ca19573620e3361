/*
 * Turns a train's content file into a TrainDefinition and places its wagons on the track. Read
 * begins with the struct's defaults and sets the fields through a ContentReader, handing each
 * number over with its permitted range; WagonStart then works from the resulting lengths and gap.
 */
#include "game/content/TrainDefinition.h"

#include "game/content/ContentReader.h"

namespace rv {

namespace {
// The limits of a train file (the README's table): sixteen wagons of the longest kind still
// fit on any track the level limits allow.
constexpr ContentReader::Range kMaxSpeed{0.1, 100};
constexpr ContentReader::Range kCarLength{0.2, 10};
constexpr ContentReader::Range kGap{0, 5};
constexpr ContentReader::Range kWagonStartScale{0, 1};
}  // namespace

float TrainDefinition::WagonStart(int i) const {
    // Measured from centre to centre, hence the half lengths. With the default sizes this is 1.3 +
    // 0.35 + 1.0 = 2.65, so wagon 0 starts at 3.24 and wagon 1 at 0.89.
    const float firstGap = 0.5f * locomotiveLength + gap + 0.5f * wagonLength;
    return locomotiveStart - firstGap - float(i) * (wagonLength + gap);
}

TrainDefinition TrainDefinition::Read(const std::filesystem::path& file, const std::string& shownName) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    TrainDefinition train;
    train.name = r.String("name");
    if (train.name.empty() || train.name.find_first_of("/\\.") != std::string::npos)
        r.Fail("name", "must be a plain train item name such as trainItem3");
    train.maxSpeed = r.Float("maxSpeed", train.maxSpeed, kMaxSpeed);
    train.style = r.OneOf("style", {"steam", "diesel", "bullet"}, train.style);
    train.locomotiveLength = r.Float("locomotiveLength", train.locomotiveLength, kCarLength);
    train.wagonLength = r.Float("wagonLength", train.wagonLength, kCarLength);
    train.gap = r.Float("gap", train.gap, kGap);
    train.wagonStartScale = r.Float("wagonStartScale", train.wagonStartScale, kWagonStartScale);
    train.bodyColor = r.Color("body", train.bodyColor);
    train.trimColor = r.Color("trim", train.trimColor);
    train.wagonColor = r.Color("wagons", train.wagonColor);
    train.roofColor = r.Color("roof", train.roofColor);
    // locomotiveStart is not read from the file, so it leaves here as kLocomotiveStart.
    return train;
}

}  // namespace rv
