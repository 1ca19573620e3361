#include "game/content/TrainDefinition.h"

#include "game/content/ContentReader.h"

namespace rv {

float TrainDefinition::WagonStart(int i) const {
    const float firstGap = 0.5f * locomotiveLength + gap + 0.5f * wagonLength;
    return locomotiveStart - firstGap - float(i) * (wagonLength + gap);
}

TrainDefinition TrainDefinition::Read(const std::filesystem::path& file, const std::string& shownName) {
    const ContentReader r = ContentReader::FromFile(file, shownName);
    TrainDefinition train;
    train.name = r.String("name");
    if (train.name.empty() || train.name.find_first_of("/\\.") != std::string::npos)
        r.Fail("name", "must be a plain train item name such as trainItem3");
    train.maxSpeed = r.Float("maxSpeed", train.maxSpeed);
    if (train.maxSpeed <= 0) r.Fail("maxSpeed", "must be positive");
    train.style = r.OneOf("style", {"steam", "diesel", "bullet"}, train.style);
    train.locomotiveLength = r.Float("locomotiveLength", train.locomotiveLength);
    train.wagonLength = r.Float("wagonLength", train.wagonLength);
    train.gap = r.Float("gap", train.gap);
    train.wagonStartScale = r.Float("wagonStartScale", train.wagonStartScale);
    train.bodyColor = r.Color("body", train.bodyColor);
    train.trimColor = r.Color("trim", train.trimColor);
    train.wagonColor = r.Color("wagons", train.wagonColor);
    train.roofColor = r.Color("roof", train.roofColor);
    return train;
}

}  // namespace rv
