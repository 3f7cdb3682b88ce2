#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace crowdrig {

class SceneObject;
class World;

/// Resolved template name; 0 is "none".
struct TemplateId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const TemplateId&) const = default;
};

/// Named builders of object hierarchies. A builder creates its root at the scene root and sets
/// every field value; the world places the result.
class TemplateRegistry final {
public:
    using Builder = std::function<SceneObject&(World&)>;

    TemplateId Register(std::string name, Builder builder);
    /// The id of a registered name, or none: resolve names once, at load.
    TemplateId Find(std::string_view name) const;
    bool Contains(TemplateId id) const { return id.value >= 1 && id.value <= _entries.size(); }
    /// The registered name; empty for none or an id of another registry.
    const std::string& NameOf(TemplateId id) const {
        static const std::string NONE;
        return Contains(id) ? _entries[id.value - 1].name : NONE;
    }
    const Builder& BuilderOf(TemplateId id) const { return _entries.at(id.value - 1).builder; }
    size_t Count() const { return _entries.size(); }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::vector<Entry> _entries;
    std::unordered_map<std::string, uint32_t> _byName;
};

} // namespace crowdrig
