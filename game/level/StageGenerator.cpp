/*
 * Chooses the stage template for the current level and instantiates it under this component's
 * scene object. Generate gathers the creative setting, the tutorial flag, the clear count and the
 * list sizes; ChooseStage turns these plain values into a list and an index without touching the
 * world. The callback runs before Generate returns, but not when the list is empty or the chosen
 * entry is unset.
 */
#include "game/level/StageGenerator.h"

#include "engine/core/World.h"
#include "game/core/LevelFlags.h"
#include "game/core/Logger.h"
#include "game/save/SaveDataManager.h"
#include "game/settings/GameSetting.h"

namespace crowdrig {

namespace {

/// Index into a list of `count` that wraps for any counter, even a negative (wrapped) one.
size_t Wrap(int counter, size_t count) {
    const int64_t n = static_cast<int64_t>(count);
    // The first remainder may be negative, and adding n brings it back into range: with four
    // entries, counter -1 goes -1, then 3, and gives 3, while counter 9 gives 1. The count must
    // not be zero; ChooseStage returns before this call if it is.
    return static_cast<size_t>(((static_cast<int64_t>(counter) % n) + n) % n);
}

} // namespace

std::optional<StageChoice> StageGenerator::ChooseStage(bool isCreative, bool isTutorialLevel, int clearCount,
                                                       size_t tutorialCount, size_t normalCount,
                                                       size_t creativeCount) {
    StageChoice choice;
    size_t count = 0;
    // Creative is tested first and so wins over the tutorial flag.
    if (isCreative) {
        choice.list = StageListKind::Creative;
        count = creativeCount;
    } else if (isTutorialLevel) {
        choice.list = StageListKind::Tutorial;
        count = tutorialCount;
    } else {
        choice.list = StageListKind::Normal;
        count = normalCount;
    }
    // An empty list gives no choice, with no fallback to another list.
    if (count == 0) {
        return std::nullopt;
    }
    // The tutorial is level 0, so its index is the counter itself; wrapping keeps it in range
    // should the counter have been edited while the flag was fixed.
    choice.index = Wrap(clearCount, count);
    return choice;
}

void StageGenerator::OnCreate() {
    if (SceneObject* aids = _editorOnlyObjects.Get()) {
        aids->SetActive(false);
        GetWorld().Remove(*aids);
    }
}

void StageGenerator::Generate(const std::function<void()>& onGenerated) {
    SaveDataManager* save = SaveDataManager::Instance();
    // Without a save manager the counter is 0, which picks the first entry of the chosen list.
    const int clearCount = save != nullptr ? save->Data().ClearCount : 0;
    const std::optional<StageChoice> choice =
        ChooseStage(GameSetting::General().IsCreative, LevelFlags::IsTutorialLevel(), clearCount,
                    _tutorialStageTemplates.size(), _stageTemplates.size(), _stageTemplatesCreative.size());
    if (!choice) {
        Logger::Error("StageGenerator: the stage list for this level is empty");
        return;
    }
    const std::vector<TemplateId>& list = choice->list == StageListKind::Creative   ? _stageTemplatesCreative
                                          : choice->list == StageListKind::Tutorial ? _tutorialStageTemplates
                                                                                    : _stageTemplates;
    const TemplateId stage = list[choice->index];
    if (!stage) {
        Logger::Error("StageGenerator: a stage template in the list is unset");
        return;
    }
    // Stored before the callback, so the generated stage is already recorded when the callback
    // runs.
    _generated = GetWorld().Instantiate(stage, Vec3(0), QUAT_IDENTITY, &Owner());
    if (onGenerated) {
        onGenerated();
    }
}

} // namespace crowdrig
