#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace crowdrig {

/// Connects the debug views to objects that other parts of the scene build (windows, cameras,
/// environment), once every builder has run: before the first frame.
class DebugSceneLinks final : public Component {
public:
    void SetLink(std::function<void(World&)> link) { _link = std::move(link); }
    /// Runs the link now (and not again at start).
    void LinkNow();

    void OnStart() override { LinkNow(); }

private:
    std::function<void(World&)> _link;
};

} // namespace crowdrig
