// The sky is left out when the camera looks down too steeply to see above the horizon: that is
// only right if, wherever it is left out, drawing it would have changed no pixel of the cleared
// picture, and it must still be drawn whenever any of it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/SkyGradient.h"
#include "tests/app/render/GlContext.h"

namespace rv {
namespace {

constexpr int kWidth = 54, kHeight = 96;  // the game's portrait shape
const glm::vec4 kTop{0.45f, 0.75f, 1.0f, 1.0f};
const glm::vec4 kBottom{0.85f, 0.93f, 1.0f, 1.0f};

// What SceneRenderer hands the sky: the inverse of the projection times the view's rotation,
// for a camera pitched down by `pitchDegrees` and turned by `yawDegrees`.
glm::mat4 SkyInverse(float pitchDegrees, float yawDegrees, float fieldOfViewDegrees) {
    const float pitch = glm::radians(pitchDegrees), yaw = glm::radians(yawDegrees);
    const glm::vec3 forward{std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
    const glm::vec3 up = std::abs(pitchDegrees) > 89.9f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0), forward, up);
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), float(kWidth) / float(kHeight), 0.3f, 1000.0f);
    return glm::inverse(projection * glm::mat4(glm::mat3(view)));
}

std::vector<unsigned char> ClearedToHorizon(test::GlContext& gl) {
    glClearColor(kBottom.x, kBottom.y, kBottom.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return gl.Pixels();
}

TEST(SkyGradient, IsLeftOutOnlyWhereDrawingItWouldChangeNoPixel) {
    test::GlContext gl{{kWidth, kHeight}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    SkyGradient sky;
    const std::vector<unsigned char> cleared = ClearedToHorizon(gl);
    int leftOut = 0, drawn = 0;
    for (float fieldOfView : {40.0f, 60.0f, 90.0f})
        for (float yaw : {0.0f, 37.0f})
            for (float pitch = -10.0f; pitch <= 90.0f; pitch += 1.0f) {
                const glm::mat4 inverse = SkyInverse(pitch, yaw, fieldOfView);
                ClearedToHorizon(gl);
                sky.DrawWhole(inverse, kTop, kBottom);
                const bool changes = gl.Pixels() != cleared;
                const bool shows = SkyGradient::ShowsAboveHorizon(inverse);
                EXPECT_TRUE(shows || !changes) << "the sky shows at pitch " << pitch << " yaw " << yaw
                                               << " field of view " << fieldOfView << " but would be left out";
                (shows ? drawn : leftOut) += 1;
            }
    // Both kinds of view must come up, or the table tests nothing.
    EXPECT_GT(leftOut, 0) << "a camera looking down on the city never leaves the sky out";
    EXPECT_GT(drawn, 0);
}

TEST(SkyGradient, IsDrawnNearTheHorizonAndLeftOutLookingDown) {
    struct Case {
        float pitch, fieldOfView;
        bool shows;
    };
    for (const Case& c : {Case{0, 60, true}, Case{20, 60, true}, Case{-30, 60, true}, Case{45, 60, false},
                          Case{60, 40, false}, Case{90, 60, false}, Case{60, 120, true}})
        EXPECT_EQ(SkyGradient::ShowsAboveHorizon(SkyInverse(c.pitch, 15, c.fieldOfView)), c.shows)
            << "pitch " << c.pitch << " field of view " << c.fieldOfView;
}

TEST(SkyGradient, DrawLeavesTheClearedPictureAloneWhenNoneOfItShows) {
    test::GlContext gl{{kWidth, kHeight}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    SkyGradient sky;
    const std::vector<unsigned char> cleared = ClearedToHorizon(gl);
    const glm::vec4 red{1, 0, 0, 1};  // a horizon colour the clear does not have
    ClearedToHorizon(gl);
    sky.Draw(SkyInverse(70, 0, 60), kTop, red);
    EXPECT_TRUE(gl.Pixels() == cleared) << "looking down, the sky was drawn anyway";
    sky.Draw(SkyInverse(0, 0, 60), kTop, red);
    EXPECT_FALSE(gl.Pixels() == cleared) << "level with the horizon, the sky was not drawn";
}

// The far plane of the game's camera is a thousand units away: rays that long must still come
// out as a gradient, not as the horizon colour everywhere.
TEST(SkyGradient, ReachesItsZenithColourLookingUp) {
    test::GlContext gl{{kWidth, kHeight}};
    ASSERT_TRUE(gl.Ready()) << "needs a display with OpenGL ES 3.0: run under xvfb-run";
    SkyGradient sky;
    ClearedToHorizon(gl);
    sky.Draw(SkyInverse(-60, 0, 60), kTop, kBottom);
    const glm::ivec4 zenith = gl.Pixel(kWidth / 2, 0);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(zenith[c], kTop[c] * 255.0f, 1.0f) << "channel " << c;
}

}  // namespace
}  // namespace rv
