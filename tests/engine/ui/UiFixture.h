#pragma once
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/WorldBuilder.h"

#include <gtest/gtest.h>

namespace crowdrig {

/// A headless world with the UI system on a 1080 × 1920 screen (one pixel per canvas unit).
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui(WorldBuilder(world).Ui()) {}

    SceneObject& MakeCanvas(int sortOrder = 0) {
        SceneObject& o = world.CreateObject("canvas");
        o.AddComponent<Canvas>().SetSortOrder(sortOrder);
        o.AddComponent<RectTransform>();
        return o;
    }
    /// A box with an image, placed by its bottom-left corner inside the parent.
    SceneObject& MakeBox(SceneObject& parent, Vec2 corner, Vec2 size, const char* name = "box") {
        SceneObject& o = world.CreateObject(name, &parent);
        o.AddComponent<RectTransform>().Place({0, 0}, {0, 0}, corner, size);
        o.AddComponent<Image>();
        return o;
    }
    void Tap(Vec2 at) {
        ui.ProcessPointer({at, true, true, false});
        ui.ProcessPointer({at, false, false, true});
    }
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        ui.ProcessPointer({from, true, true, false});
        for (int i = 1; i <= steps; ++i) {
            ui.ProcessPointer({from + (to - from) * (static_cast<float>(i) / steps), false, true, false});
        }
        ui.ProcessPointer({to, false, false, true});
    }

    World world;
    UiSystem& ui;
};

} // namespace crowdrig
