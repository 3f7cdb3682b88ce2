#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crowdrig {

class World;

/// Scenes by name and build index, each a function that builds its objects.
class SceneRegistry final {
public:
    using Builder = std::function<void(World&)>;
    struct Scene {
        std::string name;
        int buildIndex = -1;
        Builder builder;
    };

    void Register(std::string name, int buildIndex, Builder builder);
    const Scene* Find(std::string_view name) const;
    const Scene* Find(int buildIndex) const;

private:
    std::vector<Scene> _scenes;
};

} // namespace crowdrig
