/*
 * Fills a caller's world with fixed content for render tests and gathers what that world logs. The
 * two scene builders create their own camera and objects but never tick, so the caller advances
 * the world before it looks at a picture. One of them also writes into the render system's
 * settings, while the other sets its background on the camera itself. The warning collector is
 * independent of both and hears what is logged after it is called.
 */
#pragma once
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

/// The picture every renderer test draws: ground, lit cubes with labels, fog, a gradient sky,
/// 500 small instanced meshes, a particle burst and a fading transparent cube.
inline void BuildTestScene(World& world, RenderSystem& render) {
    RenderSettings& s = render.Settings();
    // The fog shares its colour with the sky's equator and bottom, so ground that is fully fogged
    // blends into the horizon instead of ending in a visible edge.
    s.fogEnabled = true;
    s.fogColor = Color::FromHex(0xD0E4F5);
    s.fogStart = 15;
    s.fogEnd = 60;
    s.skyTop = Color::FromHex(0x2060E0);
    s.skyEquator = Color::FromHex(0xD0E4F5);
    s.skyBottom = Color::FromHex(0xD0E4F5);

    SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 6, -12});
    eye.GetTransform().LookAt({0, 1, 6});
    eye.AddComponent<Camera>().SetFieldOfView(60);

    auto ground = std::make_shared<Material>(Color::FromHex(0x58B050));
    world.CreateObject("Ground").AddComponent<MeshRenderer>(MeshBuilder::Plane({200, 200}), ground);

    auto cube = MeshBuilder::BevelledBox({2, 2, 2}, 0.15f);
    const Color cubeColors[] = {Color::FromHex(0xE04040), Color::FromHex(0x4060E0)};
    for (int i = 0; i < 2; ++i) {
        SceneObject& o = world.CreateObject(i == 0 ? "RedCube" : "BlueCube");
        o.GetTransform().SetPosition({i == 0 ? -3.5f : 3.5f, 1, 2});
        o.AddComponent<MeshRenderer>(cube, std::make_shared<Material>(cubeColors[i]));
        // The label is a child of its cube, so its position is relative: 1.8 above a centre at y =
        // 1 puts it at y = 2.8.
        SceneObject& label = world.CreateObject("Label", &o);
        label.GetTransform().SetLocalPosition({0, 1.8f, 0});
        WorldText& text = label.AddComponent<WorldText>();
        text.SetText(i == 0 ? "x2" : "+1");
        text.SetWorldHeight(1.0f);
    }

    // 500 small fighters sharing one mesh and material: one batch.
    auto fighter = MeshBuilder::Capsule(0.15f, 0.6f, 8);
    auto blue = std::make_shared<Material>(Color::FromHex(0x30A0FF));
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = world.CreateObject("Fighter");
        // Rows of 25: the remainder picks the column and the whole-number division, done before
        // the cast, the row. Fighter 499 is column 24, row 19, at x = 6, z = 17.5.
        o.GetTransform().SetPosition(
            {-6.0f + static_cast<float>(i % 25) * 0.5f, 0.3f, 8.0f + static_cast<float>(i / 25) * 0.5f});
        o.AddComponent<MeshRenderer>(fighter, blue);
    }

    auto fade = std::make_shared<Material>(Color::FromHex(0xFFE040, 0.5f));
    fade->ApplyBlendMode(BlendMode::Fade);
    SceneObject& ghost = world.CreateObject("FadingCube");
    // Nearer to the camera than the opaque cubes at z = 2, so there is scene behind it to blend
    // with.
    ghost.GetTransform().SetPosition({0, 1, -2});
    ghost.AddComponent<MeshRenderer>(MeshBuilder::Box({1.5f, 1.5f, 1.5f}), fade);

    SceneObject& sparks = world.CreateObject("Sparks");
    sparks.GetTransform().SetPosition({0, 3, 2});
    ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
    ps.Settings().burstCount = 80;
    // Without gravity or fading, the burst neither falls nor dims while its particles live.
    ps.Settings().gravity = 0;
    ps.Settings().startSpeedMin = 1;
    ps.Settings().startSpeedMax = 2;
    ps.Settings().startLifetime = 5;
    ps.Settings().fadeOut = false;
    ps.SetStartColor(Color::FromHex(0xFF40FF));
}

/// A white unlit box turned on black in front of the camera: without multisampling its edges hold
/// only the two colours.
inline void BuildTurnedBox(World& world) {
    SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -5});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearMode(CameraClear::SolidColor);
    camera.SetBackgroundColor(COLOR_BLACK);
    SceneObject& box = world.CreateObject("Box");
    // The tilt makes the edges cut across pixels; upright edges could line up with the pixel grid
    // and look the same with or without multisampling.
    box.GetTransform().SetLocalEulerAngles({0, 0, 20});
    box.AddComponent<MeshRenderer>(MeshBuilder::Box({1.5f, 1.5f, 0.1f}),
                                   std::make_shared<Material>(COLOR_WHITE, false));
}

/// The world's warning lines, as they are logged.
inline void CollectWarnings(World& world, std::vector<std::string>& warnings) {
    // The sink holds a reference to the caller's list, so the list must outlive every later log
    // call that reaches this sink. The text is copied into a string of its own, as a view owns
    // nothing.
    world.GetLog().SetSink([&warnings](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(text);
        }
    });
}

} // namespace crowdrig
