/*
 * Holds the GLSL source of three passes, the instanced scene, the sky and the 2D overlay, each a
 * vertex and fragment pair whose out and in variables must agree. The scene pair is compiled in
 * variants: TEXTURED adds vUv, so both stages need it defined alike, while SKINNED changes only
 * the vertex stage and ALPHA_TEST only the fragment stage. A SKINNED build also needs
 * BONE_ROW_TEXELS and BONE_ROW_SHIFT defined ahead of the body, and they must describe the same
 * power of two. The attribute locations are fixed here, so the vertex layouts have to follow them.
 */
#pragma once

namespace crowdrig::gl_shaders {

// Bodies only: the window's preamble (#version and precision) goes first.

inline constexpr const char* SCENE_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aFirstBoneTexel;
layout(location = 10) in vec4 aBones;
layout(location = 11) in vec4 aBoneWeights;
uniform mat4 uViewProjection;
uniform highp sampler2D uBones; // three texels per bone: the rows of its matrix
out vec3 vNormal;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
out vec3 vWorld;
#ifdef SKINNED
// The texture is BONE_ROW_TEXELS wide, a power of two: on software GL the vertex shader runs on
// the game's thread, and a vector integer division is done one lane at a time.
vec4 BoneTexel(int i) {
    return texelFetch(uBones, ivec2(i & (BONE_ROW_TEXELS - 1), i >> BONE_ROW_SHIFT), 0);
}
void AddBone(int first, float bone, float weight, inout vec4 r0, inout vec4 r1, inout vec4 r2) {
    int at = first + int(bone + 0.5) * 3;
    r0 += weight * BoneTexel(at);
    r1 += weight * BoneTexel(at + 1);
    r2 += weight * BoneTexel(at + 2);
}
#endif
void main() {
    vec3 position = aPosition;
    vec3 normal = aNormal;
#ifdef SKINNED
    {
        int first = int(aFirstBoneTexel + 0.5);
        vec4 r0 = vec4(0.0);
        vec4 r1 = vec4(0.0);
        vec4 r2 = vec4(0.0);
        AddBone(first, aBones.x, aBoneWeights.x, r0, r1, r2);
        // Most vertices of a low-poly rig follow one bone.
        if (aBoneWeights.x < 0.999) {
            AddBone(first, aBones.y, aBoneWeights.y, r0, r1, r2);
            AddBone(first, aBones.z, aBoneWeights.z, r0, r1, r2);
            AddBone(first, aBones.w, aBoneWeights.w, r0, r1, r2);
        }
        vec4 p = vec4(aPosition, 1.0);
        position = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
        normal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
    }
#endif
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(model) * normal;
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

// The steps run in a set order: colour and texture, cutoff, light, fog, then premultiplying, which
// comes last so that the fog colour is scaled by alpha too. uLightDirection points the way the
// light travels and must have unit length, as only the normal is normalized here. With a fog range
// of 10 to 30, a pixel 15 away is a quarter fog; the 0.001 floor avoids a division by zero when
// both ends are equal.
inline constexpr const char* SCENE_FRAGMENT = R"(
in vec3 vNormal;
#ifdef TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
in vec3 vWorld;
out vec4 outColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform float uCutoff;
uniform int uPremultiply;
void main() {
    // A vertex shared by the faces of a faceted mesh has no normal of its own (zero): the face's
    // plane, from the neighbouring pixels' world positions, shades it. Taken before any discard.
    vec3 facing = cross(dFdy(vWorld), dFdx(vWorld));
    vec4 c = uColor * vColor;
#ifdef TEXTURED
    // Most materials have no texture: on software GL a fetch per pixel is a good part of the fill.
    c *= texture(uTexture, vUv);
#endif
#ifdef ALPHA_TEST
    // Only cut-out materials may discard: a shader that can discard is depth tested after it
    // runs on software GL, so every hidden pixel of the opaque scene would be shaded too.
    if (c.a < uCutoff) {
        discard;
    }
#endif
    vec3 rgb = c.rgb;
    if (uLit == 1) {
        vec3 normal = dot(vNormal, vNormal) > 1e-12 ? vNormal : facing;
        float diffuse = max(dot(normalize(normal), -uLightDirection), 0.0);
        rgb = c.rgb * (uAmbient + uLightColor * diffuse);
    }
    if (uFog == 1) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    if (uPremultiply == 1) {
        rgb *= c.a;
    }
    outColor = vec4(rgb, c.a);
}
)";

// Needs no vertex buffer: vertex ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one triangle
// that covers the screen. Its depth is the far end, 1, so against a buffer cleared to 1 a strict
// less test would reject it.
inline constexpr const char* SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;
out vec4 vFar; // the far plane's point in the world, before the division: linear on the screen
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Divides by w for each pixel, because only the undivided point interpolates linearly. The height
// of the view direction picks the blend: with an exponent of 0.5, a y of 0.25 is halfway from
// equator to top. The lower half passes -y because pow is undefined for a negative base, and
// uExponent must be above 0 because the base is 0 at the horizon.
inline constexpr const char* SKY_FRAGMENT = R"(
in vec4 vFar;
out vec4 outColor;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uEquator;
uniform vec3 uBottom;
uniform float uExponent;
void main() {
    vec3 direction = normalize(vFar.xyz / vFar.w - uCameraPosition);
    float y = direction.y;
    vec3 c = y >= 0.0 ? mix(uEquator, uTop, pow(y, uExponent)) : mix(uEquator, uBottom, pow(-y, uExponent));
    outColor = vec4(c, 1.0);
}
)";

// Maps positions with the origin at the bottom left and y upward: on a 540 by 960 screen, (270,
// 960) becomes (0, 1). Shape and fill are interpolated like the rest, so the corners of a quad
// must carry equal values.
inline constexpr const char* OVERLAY_VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec2 aFill;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec2 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shape coverage multiplies alpha and leaves rgb alone. A circle with half size 20 has half its
// alpha on the edge and none half a pixel further out. For a rectangle, d is the signed distance
// to the rounded outline, with the radius held to the shorter half side; a radius of 0 skips this,
// and glyphs take their coverage from the texture alone. In the radial fill, atan gets x first, so
// the angle starts at the top: a point straight to the right is at 0.25 of the turn.
inline constexpr const char* OVERLAY_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec2 vFill;
out vec4 outColor;
uniform sampler2D uTexture;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    int shape = int(vShape.w + 0.5);
    vec2 h = vShape.xy;
    if (shape == 1) {
        float d = length(vLocal / h);
        c.a *= clamp((1.0 - d) * min(h.x, h.y) + 0.5, 0.0, 1.0);
    } else if (shape == 0 && vShape.z > 0.0) {
        float r = min(vShape.z, min(h.x, h.y));
        vec2 q = abs(vLocal) - h + r;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (vFill.x > 0.5) {
        // Radial fill, clockwise from the top.
        float a = atan(vLocal.x, vLocal.y);
        if (a < 0.0) {
            a += 6.2831853;
        }
        if (a / 6.2831853 > vFill.y) {
            discard;
        }
    }
    outColor = c;
}
)";

} // namespace crowdrig::gl_shaders
