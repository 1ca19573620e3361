// railvex-icon: the game's application icon, drawn by the game's own renderer from the first
// train of the shop, as the shop draws its train icons, into a PNG of the size asked for. The
// build runs it for every icon size the desktop installs; it needs no display.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "app/common/ContentFolder.h"
#include "app/icon/OffscreenGl.h"
#include "app/render/CanvasPainter.h"
#include "app/render/FontAtlas.h"
#include "app/render/FramebufferPicture.h"
#include "app/render/TextPainter.h"
#include "app/render/UiBatch.h"
#include "engine/Canvas.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/content/GameContent.h"
#include "game/scenes/GameLoader.h"
#include "game/screens/UiKit.h"
#include "game/shop/TrainIcon.h"

namespace {

constexpr const char* kUsage =
    "usage: railvex-icon --size PIXELS --output FILE.png [--train NAME]\n"
    "  draws the icon of the shop's first train, or of the train NAME (trainItem3)\n";
constexpr int kLargestSize = 1024;
// The square canvas drawn on: the longer side of the canvas's reference, so it fills the icon.
constexpr float kSquare = std::max(rv::Canvas::kReferenceSize.x, rv::Canvas::kReferenceSize.y);
constexpr glm::vec4 kGround{0.2f, 0.6f, 1.0f, 1};  // the sky behind the city

struct IconOptions {
    int size = 0;
    std::filesystem::path output;
    std::string train;  // the shop's first when empty
};

bool Parse(const std::vector<std::string>& args, IconOptions& options) {
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (args[i] == "--size")
            options.size = std::atoi(args[i + 1].c_str());
        else if (args[i] == "--output")
            options.output = args[i + 1];
        else if (args[i] == "--train")
            options.train = args[i + 1];
        else
            return false;
    }
    return args.size() % 2 == 0 && options.size > 0 && options.size <= kLargestSize && !options.output.empty();
}

// The train's icon on a rounded square of sky, fitted by the shop's own rule.
bool BuildIcon(const std::string& train) {
    rv::SceneObject* canvas = rv::SceneObject::Create("Canvas");
    canvas->AddComponent<rv::Canvas>();
    rv::SceneObject* ground = rv::UiKit::Panel("Icon", canvas, {{0.5f, 0.5f}, {0, 0}, {kSquare, kSquare}}, kGround);
    return rv::TrainIcon::ShowIn(*ground, train);
}

int Draw(const IconOptions& options, const std::filesystem::path& content) {
    rv::Runtime runtime;
    if (auto error = rv::GameLoader::Load(content)) {
        std::cerr << "railvex-icon: " << *error << "\n";
        return 3;
    }
    const std::string train = options.train.empty() ? rv::GameContent::Loaded().shop.items.front().name : options.train;
    if (!BuildIcon(train)) {
        std::cerr << "railvex-icon: the shop has no train " << train << "\n";
        return 2;
    }
    const glm::ivec2 size(options.size);
    runtime.GetUi().SetScreenSize(glm::vec2(size));

    rv::OffscreenGl gl(size);
    rv::FontAtlas font(content / "fonts/DejaVuSans-Bold.ttf");
    rv::UiBatch batch(font.Texture());
    rv::TextPainter text(font, batch);
    rv::CanvasPainter canvases(batch, text);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.Begin(glm::vec2(size));
    canvases.Draw(runtime.GetUi());
    batch.Draw();
    if (!rv::WriteFramebufferPng(options.output, size, true)) {
        std::cerr << "railvex-icon: cannot write " << options.output << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    IconOptions options;
    if (!Parse(std::vector<std::string>(argv + 1, argv + argc), options)) {
        std::cerr << kUsage;
        return 2;
    }
    const rv::ContentFolder content = rv::ContentFolder::OfThisProgram();
    if (!content.Found()) {
        std::cerr << "railvex-icon: " << content.Problem() << "\n";
        return 3;
    }
    try {
        return Draw(options, content.Path());
    } catch (const std::exception& e) {
        std::cerr << "railvex-icon: " << e.what() << "\n";
        return 1;
    }
}
