/*
 * Puts the build area into the level in answer to game events. A spawned player mounts it at once;
 * a loaded stage does so after a short wait, which gives the player time to appear first. Both
 * paths end in Mount, where the flag lets only the first success count.
 */
#include "content/vehicle/BuildAreaMount.h"

#include "content/vehicle/VehicleContent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/InGameEvents.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/vehicle/BuildArea.h"

namespace crowdrig {

void BuildAreaMount::OnCreate() {
    InGameEvents::Subscribe(this);
}

void BuildAreaMount::OnRemove() {
    InGameEvents::Dispose(this);
}

void BuildAreaMount::OnTriggerEvent(GameEventType eventType) {
    if (eventType == GameEventType::PlayerSpawned) {
        Mount();
    } else if (eventType == GameEventType::StageLoaded) {
        ExecWithDelay(NO_PLAYER_WAIT, [this] { Mount(); });
    }
}

void BuildAreaMount::Mount() {
    if (_mounted) {
        return;
    }
    World& world = GetWorld();
    SceneObject* parent = &Owner();
    if (SceneObject* player = world.FindWithTag(TagName::PLAYER)) {
        if (player->GetComponentInChildren<BuildArea>(true) != nullptr) {
            _mounted = true; // the character brings its own
            return;
        }
        parent = player;
        // The first name found wins; without either node the area hangs on the player itself.
        for (const char* name : {"PlayerVehicle", "Vehicle"}) {
            if (SceneObject* vehicle = player->FindChild(name)) {
                parent = vehicle;
                break;
            }
        }
    }
    const TemplateId id = world.Templates().Find(BUILD_AREA_TEMPLATE);
    if (!id) {
        Logger::Error("BuildAreaMount: template BuildArea is not registered");
        return;
    }
    // Set only once the template is known, so after a failed lookup a later event tries again.
    _mounted = true;
    world.Instantiate(id, parent);
}

} // namespace crowdrig
