#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateRegistry.h"

#include <functional>
#include <optional>
#include <vector>

namespace crowdrig {

/// Which stage list a level draws from.
enum class StageListKind { Tutorial = 0, Normal = 1, Creative = 2 };

/// What the stage choice picked: the list and the index in it.
struct StageChoice {
    StageListKind list = StageListKind::Normal;
    size_t index = 0;
};

/// Picks the level's stage template from the level counter and places it in the main scene.
class StageGenerator final : public Component {
public:
    void SetEditorOnlyObjects(SceneObject* objects) { _editorOnlyObjects = objects; }
    void SetTutorialStageTemplates(std::vector<TemplateId> templates) {
        _tutorialStageTemplates = std::move(templates);
    }
    void SetStageTemplates(std::vector<TemplateId> templates) { _stageTemplates = std::move(templates); }
    void SetStageTemplatesCreative(std::vector<TemplateId> templates) {
        _stageTemplatesCreative = std::move(templates);
    }

    /// The creative build first, then the tutorial, then the normal list, which wraps around.
    /// None when the list to use is empty.
    static std::optional<StageChoice> ChooseStage(bool isCreative, bool isTutorialLevel, int clearCount,
                                                  size_t tutorialCount, size_t normalCount,
                                                  size_t creativeCount);

    /// Places the level's stage at the origin under this object, then runs `onGenerated`, both
    /// before returning. With no template to place it logs the fault and runs nothing.
    void Generate(const std::function<void()>& onGenerated);
    /// The stage placed by Generate, or null.
    SceneObject* GeneratedStage() const { return _generated.Get(); }

    void OnCreate() override;

private:
    Handle<SceneObject> _editorOnlyObjects;
    std::vector<TemplateId> _tutorialStageTemplates;
    std::vector<TemplateId> _stageTemplates;
    std::vector<TemplateId> _stageTemplatesCreative;
    Handle<SceneObject> _generated;
};

} // namespace crowdrig
