#pragma once
#include "engine/math/Color.h"
#include "engine/render/TextureId.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace crowdrig {

/// The four blend modes a material can be switched to.
enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

/// Blend factors by their stored numbers ("_SrcBlend", "_DstBlend").
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

inline constexpr int RENDER_QUEUE_GEOMETRY = 2000;
inline constexpr int RENDER_QUEUE_ALPHA_TEST = 2450;
inline constexpr int RENDER_QUEUE_TRANSPARENT = 3000;
/// Queues above this draw after the opaque ones, sorted back to front.
inline constexpr int RENDER_QUEUE_LAST_OPAQUE = 2500;

/// What the renderer reads of a material's properties for one draw.
struct RenderState {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    bool alphaTest = false;
    float alphaCutoff = 0.5f;
    bool premultiply = false;
    /// Faces seen from behind are not drawn ("_Cull" 2, the default); "_Cull" 0 draws both sides,
    /// for a surface seen from either side.
    bool cullBack = true;
    int queue = RENDER_QUEUE_GEOMETRY;
    bool Blends() const { return !(src == BlendFactor::One && dst == BlendFactor::Zero); }
    bool IsTransparentQueue() const { return queue > RENDER_QUEUE_LAST_OPAQUE; }
};

/// How a surface looks: colour, texture, lighting, and the named properties, keywords, tags and
/// render queue that choose blending, depth writes and draw order. Shared between renderers
/// through std::shared_ptr; MeshRenderer::GetMaterial makes a private copy.
class Material final {
public:
    Material() = default;
    explicit Material(Color color, bool lit = true) : _color(color), _lit(lit) {}

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    TextureId Texture() const { return _texture; }
    void SetTexture(TextureId texture) { _texture = texture; }
    /// Unlit surfaces show their colour as is, without light or shade (fog still applies).
    bool IsLit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }
    bool UsesFog() const { return _fog; }
    void SetFog(bool fog) { _fog = fog; }

    // -- named properties ------------------------------------------------------------------------
    void SetFloat(std::string_view name, float value) {
        _floats[std::string(name)] = value;
        _resolved.reset();
    }
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const { return _floats.contains(name); }
    void SetInt(std::string_view name, int value) {
        _ints[std::string(name)] = value;
        _resolved.reset();
    }
    int GetInt(std::string_view name, int fallback = 0) const;
    bool HasInt(std::string_view name) const { return _ints.contains(name); }

    void EnableKeyword(std::string_view keyword) {
        _keywords.insert(std::string(keyword));
        _resolved.reset();
    }
    void DisableKeyword(std::string_view keyword) {
        if (const auto it = _keywords.find(keyword); it != _keywords.end()) {
            _keywords.erase(it);
        }
        _resolved.reset();
    }
    bool IsKeywordEnabled(std::string_view keyword) const { return _keywords.contains(keyword); }

    /// Override tags such as "RenderType"; an empty value clears the tag.
    void SetOverrideTag(std::string_view tag, std::string_view value);
    std::string GetTag(std::string_view tag) const;

    /// -1 means the shader's own queue (geometry, 2000).
    int GetRenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) {
        _renderQueue = queue;
        _resolved.reset();
    }

    /// Sets the properties, keywords, tag and queue of one of the four modes, as the game's
    /// render-mode switch does.
    void ApplyBlendMode(BlendMode mode);
    /// Blending, depth writes, alpha test and queue, as the properties above say; worked out once
    /// after each change, since every renderer asks every frame.
    RenderState ResolveState() const { return _resolved ? *_resolved : Resolve(); }

private:
    RenderState Resolve() const;

    Color _color = COLOR_WHITE;
    TextureId _texture;
    bool _lit = true;
    bool _fog = true;
    int _renderQueue = -1;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::set<std::string, std::less<>> _keywords;
    std::map<std::string, std::string, std::less<>> _tags;
    mutable std::optional<RenderState> _resolved;
};

} // namespace crowdrig
