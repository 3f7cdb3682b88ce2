#pragma once

namespace crowdrig {

/// Sizes of the humanoid's parts in world units. Small fighters are chunky and big-headed so that
/// they read at a glance; bosses are broad.
struct HumanoidProportions {
    float legLength = 0.35f;  // ground to hips
    float bodyHeight = 0.45f; // hips to shoulders' top
    float bodyRadius = 0.17f;
    float headRadius = 0.17f;
    float armLength = 0.34f;
    float armRadius = 0.055f;
    float legRadius = 0.065f;
    int bodySides = 8; // facets around the body and head

    static HumanoidProportions SmallCrowd() { return {0.22f, 0.30f, 0.13f, 0.14f, 0.22f, 0.045f, 0.05f, 6}; }
    static HumanoidProportions Enemy() { return {}; }
    static HumanoidProportions Boss() { return {0.55f, 0.75f, 0.34f, 0.26f, 0.6f, 0.11f, 0.12f, 10}; }
    static HumanoidProportions Player() { return {0.38f, 0.48f, 0.16f, 0.18f, 0.36f, 0.055f, 0.065f, 10}; }
};

} // namespace crowdrig
