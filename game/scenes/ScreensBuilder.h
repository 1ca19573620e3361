#pragma once

namespace rv {

class SceneObject;
class GUIManager;
class LevelGenerator;

// Lays out every screen of the game on the canvas and hands them to the screen manager.
class ScreensBuilder {
public:
    static void Build(SceneObject& canvas, GUIManager& screens, LevelGenerator& level);

private:
    static void BuildHud(SceneObject& canvas, GUIManager& screens, LevelGenerator& level);
    static void BuildMainMenu(SceneObject& canvas, GUIManager& screens);
    static void BuildGameOver(SceneObject& canvas, GUIManager& screens);
    static void BuildLaterScreens(SceneObject& canvas, GUIManager& screens);
};

}  // namespace rv
