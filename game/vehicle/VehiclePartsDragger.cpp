/*
 * Lets a finger carry one vehicle part from its slot to the grid. BeginTouch casts a ray and keeps
 * the part it hits; OnFrame then moves this object under the finger and sets the part on the snap
 * cell or, without one, on the probe. The trigger callbacks choose and clear that cell as the
 * volumes meet, and EndTouch ends in Drop, which reads the part and cell gathered so far. The flag
 * _isDragging gates the carry, the choice of a cell and the drop.
 */
#include "game/vehicle/VehiclePartsDragger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/GameSounds.h"
#include "game/core/InGameEvents.h"
#include "game/core/LayerMaskNo.h"
#include "game/core/TagName.h"
#include "game/input/InputManager.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehiclePartsNavCell.h"

#include <cmath>

namespace crowdrig {

namespace {
void Pulse(World& world, HapticPulse pulse) {
    if (auto* services = world.GetSystem<PlatformServices>()) {
        services->GetHaptics().Play(pulse);
    }
}
} // namespace

VehicleParts* VehiclePartsDragger::DraggingParts() const {
    return _draggingParts.Get();
}

VehiclePartsNavCell* VehiclePartsDragger::SnapCell() const {
    return _snapCell.Get();
}

void VehiclePartsDragger::OnCreate() {
    InGameEvents::Subscribe(this);
    MainCamera();
}

void VehiclePartsDragger::OnRemove() {
    InGameEvents::Dispose(this);
}

Camera* VehiclePartsDragger::MainCamera() {
    if (!_mainCam) {
        // The camera tagged as the main one, else whichever draws the screen; looked up again on
        // use when the scene had none yet at creation.
        if (SceneObject* tagged = GetWorld().FindWithTag(TagName::MAIN_CAMERA)) {
            _mainCam = tagged->GetComponent<Camera>();
        }
        if (!_mainCam) {
            _mainCam = RenderSystem::ScreenCamera(GetWorld());
        }
    }
    return _mainCam.Get();
}

// Pixels on the screen; (0, 0), the corner, when there is no input manager.
Vec2 VehiclePartsDragger::TouchPosition() const {
    const InputManager* input = InputManager::Instance();
    return input != nullptr ? Vec2(input->CurrentTouchPos()) : Vec2(0);
}

Vec2 VehiclePartsDragger::ScreenSize() const {
    const DeviceInfo& device = GetWorld().Device();
    return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

void VehiclePartsDragger::OnTriggerEvent(InputEventType eventType) {
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (eventType == InputEventType::BeginTouch) {
        BeginDrag();
    } else if (eventType == InputEventType::EndTouch && _isDragging) {
        Drop();
    }
}

void VehiclePartsDragger::BeginDrag() {
    Camera* camera = MainCamera();
    auto* physics = GetWorld().GetSystem<PhysicsWorld>();
    if (camera == nullptr || physics == nullptr) {
        return;
    }
    // The ray reaches 50 units and meets only the VEHICLE_PARTS layer, so other objects in front
    // do not block a pick.
    const Ray ray = camera->ScreenPointToRay(TouchPosition(), ScreenSize());
    RaycastHit hit;
    if (!physics->Raycast(ray.origin, ray.direction, 50, LayerMaskNo::VEHICLE_PARTS, hit) ||
        hit.collider == nullptr) {
        return;
    }
    // The collider may sit on a child of the part, hence the search through the parents. A part
    // already placed is refused and stays on its cell.
    VehicleParts* part = hit.collider->Owner().GetComponentInParent<VehicleParts>();
    if (part == nullptr || part->IsPlaced()) {
        return;
    }
    _isDragging = true;
    // The part may still be sliding back to its slot from an earlier drop; that tween would go on
    // moving it against the carry.
    TweenSystem::Of(GetWorld()).KillTweensOf(part->GetTransform());
    _draggingParts = part;
    Pulse(GetWorld(), HapticPulse::LightImpact);
    GameSounds::Play(GetWorld(), SoundCue::PartPickUp);
}

void VehiclePartsDragger::OnFrame() {
    // A touch the system cancelled ends with no EndTouch and reads as the screen's corner: the
    // drag goes on, but the part stays where it was left until a finger is down again.
    const InputManager* input = InputManager::Instance();
    if (!_isDragging || input == nullptr || !input->IsPressed()) {
        return;
    }
    VehicleParts* part = _draggingParts.Get();
    Camera* camera = MainCamera();
    if (part == nullptr || camera == nullptr) {
        return;
    }
    const Transform& eye = camera->GetTransform();
    Transform& carried = part->GetTransform();
    const float depth = glm::distance(eye.Position(), carried.Position());
    const Ray ray = camera->ScreenPointToRay(TouchPosition(), ScreenSize());
    // Cosine between the finger's ray and the view axis. Dividing by it gives the point the wanted
    // depth along the axis: with depth 10 and cosine 0.8 the ray is followed for 12.5 units, and
    // 12.5 × 0.8 is 10 again. A ray nearly square to the axis would divide by almost zero, so its
    // origin is used instead.
    const float along = glm::dot(ray.direction, eye.Forward());
    const Vec3 w = along > 1e-4f ? ray.origin + ray.direction * (depth / along) : ray.origin;
    // Only x and z follow the finger; the height is the part's own.
    GetTransform().SetPosition({w.x, carried.Position().y, w.z});
    // A chosen cell wins over the probe, so the part stays on the cell's centre while the finger
    // moves within its volume.
    if (const VehiclePartsNavCell* cell = _snapCell.Get()) {
        carried.SetPosition(cell->GetTransform().Position());
    } else if (const SceneObject* probe = _snapCollider.Get()) {
        carried.SetPosition(probe->GetTransform().Position());
    }
}

// The inverse of the carry in OnFrame. With the eye at (0, 10, 0) looking straight down and the
// target at (3, 6, 0), the distance is 5 and y becomes 10 + 5 / -1 = 5, so the finger must point
// at (3, 5, 0), not at the target itself.
std::optional<Vec2> VehiclePartsDragger::FingerPointFor(const Vec3& target) {
    Camera* camera = MainCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    // The carry puts the part where the finger's ray is as deep (along the view axis) as the part
    // is far: find the height on the ray over `target` that has that depth.
    const Transform& eye = camera->GetTransform();
    const Vec3 from = eye.Position();
    const Vec3 forward = eye.Forward();
    // With a level view, height does not change the depth, and the division by forward.y below has
    // no usable result.
    if (std::abs(forward.y) < 1e-4f) {
        return std::nullopt;
    }
    const float depth = glm::distance(from, target);
    const float y =
        from.y + (depth - (target.x - from.x) * forward.x - (target.z - from.z) * forward.z) / forward.y;
    const Vec3 screen = camera->WorldToScreenPoint({target.x, y, target.z}, ScreenSize());
    if (screen.z <= 0) {
        return std::nullopt;
    }
    return Vec2(screen.x, screen.y);
}

void VehiclePartsDragger::OnTriggerEnter(Collider& other) {
    if (!_isDragging || !other.Owner().CompareTag(TagName::PARTS_CELL_SNAP_COLLIDER)) {
        return;
    }
    VehiclePartsNavCell* cell = other.Owner().GetComponentInParent<VehiclePartsNavCell>();
    // Tested only on entry: the cell must be free and touch an occupied one. A later cell that
    // qualifies replaces the earlier one.
    if (cell != nullptr && !cell->AlreadyPartsPlaced() && cell->ExistsPlacedCellNearby()) {
        _snapCell = cell;
    }
}

void VehiclePartsDragger::OnTriggerExit(Collider& other) {
    if (!other.Owner().CompareTag(TagName::PARTS_CELL_SNAP_COLLIDER)) {
        return;
    }
    // Volumes can overlap: when cell B is entered before A is left, A's exit must not clear B, so
    // only the chosen cell's own collider counts.
    if (const VehiclePartsNavCell* cell = _snapCell.Get();
        cell != nullptr && cell->SnapCollider() == &other) {
        _snapCell = nullptr;
    }
}

void VehiclePartsDragger::Drop() {
    VehicleParts* part = _draggingParts.Get();
    VehiclePartsNavCell* cell = _snapCell.Get();
    // The handles were copied to locals above, so the drag is fully over before the part or cell
    // is touched, even when the part no longer exists.
    _isDragging = false;
    _draggingParts = nullptr;
    _snapCell = nullptr;
    if (part == nullptr) {
        return;
    }
    if (cell != nullptr) {
        // Both the cell's mark and the part's position come before SetPlaced, so whatever reacts
        // to the placing finds the grid up to date.
        cell->SetAlreadyPartsPlaced(true);
        // The part stands on the cell's centre even if the carry has not caught up this frame.
        part->GetTransform().SetPosition(cell->GetTransform().Position());
        part->SetPlaced(true);
        Pulse(GetWorld(), HapticPulse::MediumImpact);
        GameSounds::Play(GetWorld(), SoundCue::PartSnap);
    } else {
        part->MoveToDefaultPosition();
        GameSounds::Play(GetWorld(), SoundCue::RefusedDrop);
    }
}

} // namespace crowdrig
