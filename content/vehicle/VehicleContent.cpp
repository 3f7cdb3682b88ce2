/*
 * Builds the vehicle parts and the build area, and brings in the part sets they are supplied from.
 * The startup hook reads the sets into a PartSetsHolder; the build area's template reads them back
 * when it is instantiated, so the loading has to come first or the supply stays empty. Templates
 * are registered as functions that share one set of meshes and materials, and a BuildAreaMount in
 * the main scene later decides when and where the area appears. CheckPartSets runs the same file
 * check without a world.
 */
#include "content/vehicle/VehicleContent.h"

#include "content/crowd/CrowdContent.h"
#include "content/vehicle/BuildAreaMount.h"
#include "content/vehicle/PartSetsFile.h"
#include "content/vehicle/PartSetsHolder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "game/core/LayerNo.h"
#include "game/core/Logger.h"
#include "game/core/TagName.h"
#include "game/vehicle/BuildArea.h"
#include "game/vehicle/DPSDisplay.h"
#include "game/vehicle/MuzzleSpread.h"
#include "game/vehicle/NavCellHighlighter.h"
#include "game/vehicle/PlankPlaceEffect.h"
#include "game/vehicle/UnplacedVehiclePartsArea.h"
#include "game/vehicle/VehicleParts.h"
#include "game/vehicle/VehiclePartsDragger.h"
#include "game/vehicle/VehiclePartsNavCell.h"
#include "game/vehicle/VehicleWeapon.h"

#include <fmt/format.h>

namespace crowdrig {

namespace {

// Palette of the build half.
constexpr Color ADD_COLOR = Color::FromHex(0x34C759);
constexpr Color MULTI_2_COLOR = Color::FromHex(0x0A84FF);
constexpr Color MULTI_3_COLOR = Color::FromHex(0xAF52DE);
constexpr Color MULTI_5_COLOR = Color::FromHex(0xFF9F0A);
constexpr Color CANNON_COLOR = Color::FromHex(0x8E8E93);
constexpr Color BARREL_COLOR = Color::FromHex(0x3A3A3C);
// The second argument is the opacity; the cells are see-through so that the planks below still
// show.
constexpr Color CELL_COLOR = Color::FromHex(0xFFFFFF, 0.35f);
constexpr Color BASE_CELL_COLOR = Color::FromHex(0xFFD60A, 0.6f);
// While a part is carried: cells that may take it glow, a refused one under the finger is red.
constexpr Color OPEN_CELL_COLOR = Color::FromHex(0x9BF0AE, 0.9f);
constexpr Color REFUSED_CELL_COLOR = Color::FromHex(0xFF453A, 0.7f);
constexpr Color BACKDROP_COLOR = Color::FromHex(0xB98A5E);
constexpr Color TRAY_COLOR = Color::FromHex(0x94683F);
constexpr Color TEXT_DARK = Color::FromHex(0x1C1C1E);

// Build area layout, in cells from the base cell.
constexpr int GRID_MIN_COLUMN = -2;
constexpr int GRID_MAX_COLUMN = 2;
// The base cell is the middle of the back row, so the vehicle grows sideways and forward and
// the supply fits between the grid and the bottom of the build camera's picture.
constexpr int GRID_MIN_ROW = 0;
// Five columns and four rows make 20 cells. One is the base cell, so 19 can take a part.
constexpr int GRID_MAX_ROW = 3;
// With ten slots in PartSetsFile::MAX_PARTS this gives two lines of supply.
constexpr int SLOT_COLUMNS = 5;
constexpr float SLOT_PITCH = 1.0f;
// Far enough behind the back row that no part's neighbour ray reaches a supply part.
constexpr float SUPPLY_Z = -1.55f;
constexpr float CANNON_BASE_FIRE_RATE = 2.0f;
constexpr float CANNON_BASE_FIRE_RATE_CREATIVE = 3.0f;
/// Fighters leave across most of the cannon part's width, a few abreast.
constexpr float MUZZLE_HALF_WIDTH = 0.35f;

/// Shared looks, made once per registration so that parts of a kind draw in one batch.
struct VehicleLooks {
    std::shared_ptr<Mesh> body = MeshBuilder::BevelledBox({0.86f, 0.56f, 0.86f}, 0.09f);
    std::shared_ptr<Mesh> cannonBody = MeshBuilder::BevelledBox({0.8f, 0.46f, 0.8f}, 0.1f);
    std::shared_ptr<Mesh> turret = MeshBuilder::Sphere(0.27f, 14, 8);
    std::shared_ptr<Mesh> barrel = MeshBuilder::Cylinder(0.15f, 0.7f, 14);
    std::shared_ptr<Mesh> muzzle = MeshBuilder::Cylinder(0.19f, 0.12f, 14);
    // A joint sits on the border between two cells and reaches 0.12 to either side. Bodies are
    // 0.86 wide in cells of 1, so the gap between neighbours is 0.14 and the joint bridges it;
    // between two cannon bodies, 0.8 wide, the gap of 0.2 is bridged as well.
    std::shared_ptr<Mesh> jointX = MeshBuilder::BevelledBox({0.24f, 0.22f, 0.3f}, 0.04f);
    std::shared_ptr<Mesh> jointZ = MeshBuilder::BevelledBox({0.3f, 0.22f, 0.24f}, 0.04f);
    std::shared_ptr<Mesh> tile = MeshBuilder::Plane({0.9f, 0.9f});
    std::shared_ptr<Material> add = std::make_shared<Material>(ADD_COLOR);
    std::shared_ptr<Material> multi2 = std::make_shared<Material>(MULTI_2_COLOR);
    std::shared_ptr<Material> multi3 = std::make_shared<Material>(MULTI_3_COLOR);
    std::shared_ptr<Material> multi5 = std::make_shared<Material>(MULTI_5_COLOR);
    std::shared_ptr<Material> weapon = std::make_shared<Material>(CANNON_COLOR);
    std::shared_ptr<Material> barrelMat = std::make_shared<Material>(BARREL_COLOR);
    std::shared_ptr<Material> cell = Translucent(CELL_COLOR);
    std::shared_ptr<Material> baseCell = Translucent(BASE_CELL_COLOR);
    std::shared_ptr<Material> openCell = Translucent(OPEN_CELL_COLOR);
    std::shared_ptr<Material> refusedCell = Translucent(REFUSED_CELL_COLOR);
    std::shared_ptr<Material> backdrop = std::make_shared<Material>(BACKDROP_COLOR);
    std::shared_ptr<Material> tray = std::make_shared<Material>(TRAY_COLOR);
    std::shared_ptr<Material> plank = Translucent(Color::FromHex(0xFFFFFF, 0.7f));

    // The plain constructor is not enough for a see-through look: the blend mode has to be set as
    // well. The member initialisers above may call this although it is declared below them.
    static std::shared_ptr<Material> Translucent(Color color) {
        auto material = std::make_shared<Material>(color, false);
        material->ApplyBlendMode(BlendMode::Fade);
        return material;
    }
};

// Creates an object under `parent`; the position is relative to that parent, so offsets add up
// down the tree.
SceneObject& Child(World& world, SceneObject& parent, std::string name, const Vec3& localPosition) {
    SceneObject& child = world.CreateObject(std::move(name), &parent);
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

MeshRenderer& Draw(SceneObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Adds a one-shot effect that stays still until game code plays it. Speeds vary between half and
// the full `speed`, and the limit of twice `count` leaves room for a second burst while the first
// is still fading. The settings can be changed through the returned reference.
ParticleSystem& Burst(SceneObject& object, Color color, int count, float speed, float spread) {
    auto& particles = object.AddComponent<ParticleSystem>();
    ParticleSettings& s = particles.Settings();
    s.playOnStart = false;
    s.looping = false;
    s.duration = 0.1f;
    s.burstCount = count;
    s.startLifetime = 0.45f;
    s.startSpeedMin = speed * 0.5f;
    s.startSpeedMax = speed;
    s.startSizeMin = 0.07f;
    s.startSizeMax = 0.15f;
    s.startColor = color;
    s.startColorAlt = COLOR_WHITE;
    s.gravity = 5;
    s.spreadDegrees = spread;
    s.shrink = true;
    s.maxParticles = count * 2;
    return particles;
}

/// A part: body, label, four joints and four bursts, with the collider the neighbour test and
/// the finger find it by.
SceneObject& BuildPart(World& world, const VehicleLooks& looks, bool cannon) {
    // Both kinds of part share the body, joints, label and VehicleParts component; the cannon gets
    // a turret, effects and a VehicleWeapon on top.
    SceneObject& root = world.CreateObject(cannon ? "VehicleCannonParts" : "VehicleBodyParts");
    root.SetLayer(LayerNo::VEHICLE_PARTS);

    SceneObject& collider = Child(world, root, "Collider", {0, 0, 0});
    collider.SetLayer(LayerNo::VEHICLE_PARTS);
    auto& box = collider.AddComponent<BoxCollider>();
    // Slightly narrower than a cell, so the colliders of neighbours stay 0.1 apart. It is a
    // trigger, so it is detected without pushing anything.
    box.SetSize({0.9f, 1.8f, 0.9f});
    box.SetTrigger(true);

    SceneObject& model = Child(world, root, "Model", {0, 0, 0});
    SceneObject& body = Child(world, model, "Body", {0, cannon ? 0.25f : 0.3f, 0});
    // The body and the joints start in the add material. VehicleParts is given the mesh along with
    // the materials of the other kinds, so it can recolour them once the kind is known.
    auto& bodyMesh = Draw(body, cannon ? looks.cannonBody : looks.body, looks.add);

    VehicleParts::Editor e;
    e.partsBodyMesh = &bodyMesh;
    struct JointSide {
        const char* name;
        Vec3 at;
        bool alongZ;
    };
    // The order forward, back, left, right must match the three pointer arrays below, since one
    // index runs through all four. The positions are half a cell from the middle, on the border to
    // the neighbour.
    const JointSide sides[4] = {{"Forward", {0, 0.28f, 0.5f}, true},
                                {"Back", {0, 0.28f, -0.5f}, true},
                                {"Left", {-0.5f, 0.28f, 0}, false},
                                {"Right", {0.5f, 0.28f, 0}, false}};
    // These arrays point at the fields of `e`, so that the loop can fill each side's joint, mesh
    // and effect without four copies of the code.
    Handle<SceneObject>* joints[4] = {&e.forwardJoint, &e.backJoint, &e.leftJoint, &e.rightJoint};
    Handle<MeshRenderer>* jointMeshes[4] = {&e.forwardJointMesh, &e.backJointMesh, &e.leftJointMesh,
                                            &e.rightJointMesh};
    Handle<ParticleSystem>* effects[4] = {&e.forwardConnectedEffect, &e.backConnectedEffect,
                                          &e.leftConnectedEffect, &e.rightConnectedEffect};
    for (int i = 0; i < 4; ++i) {
        SceneObject& joint = Child(world, model, fmt::format("{}Joint", sides[i].name), sides[i].at);
        *jointMeshes[i] = &Draw(joint, sides[i].alongZ ? looks.jointZ : looks.jointX, looks.add);
        *joints[i] = &joint;
        // Above the blocks' tops, so that neither block hides the burst from the build camera.
        SceneObject& burst = Child(world, root, fmt::format("{}ConnectedEffect", sides[i].name),
                                   sides[i].at + Vec3(0, 0.45f, 0));
        // Gold and white on the brown backdrop and the white grid, big enough to read on a phone.
        ParticleSystem& joined = Burst(burst, Color::FromHex(0xFFD60A), 28, 4.0f, 65);
        // Larger and longer lived than what Burst sets: sizes of 0.12 to 0.24 instead of 0.07 to
        // 0.15, and 0.6 seconds instead of 0.45. Only this effect's own settings change.
        joined.Settings().startSizeMin = 0.12f;
        joined.Settings().startSizeMax = 0.24f;
        joined.Settings().startLifetime = 0.6f;
        *effects[i] = &joined;
    }

    // Floats above the blocks and has no text yet; VehicleParts gets the label to write into.
    SceneObject& label = Child(world, root, "MultiplierText", {0, 0.95f, 0});
    auto& text = label.AddComponent<WorldText>();
    text.SetWorldHeight(0.55f);
    text.Style().color = COLOR_WHITE;
    text.Style().bold = true;
    text.Style().outlineWidth = 4;
    text.Style().outlineColor = TEXT_DARK;
    e.multiplierText = &text;

    e.modelMat_Add_1 = looks.add;
    e.modelMat_Multi_2 = looks.multi2;
    e.modelMat_Multi_3 = looks.multi3;
    e.modelMat_Multi_5 = looks.multi5;
    e.modelMat_Weapon = looks.weapon;
    // Has to follow the loop and the label, because the fields of `e` are complete only now.
    root.AddComponent<VehicleParts>().SetEditorFields(e);

    if (cannon) {
        // Offsets add up along the chain of turret, weapon model and barrel. The barrel's centre
        // is at a depth of 0.05 + 0.3 = 0.35 and its length is 0.7, so it reaches from 0 to 0.7;
        // the muzzle ring ends at 0.73.
        SceneObject& turret = Child(world, model, "Turret", {0, 0.5f, 0});
        Draw(turret, looks.turret, looks.weapon);
        // The barrel points along the part's forward axis, the way the fighters run.
        SceneObject& weaponModel = Child(world, turret, "WeaponModel", {0, 0.04f, 0.05f});
        SceneObject& barrel = Child(world, weaponModel, "Barrel", {0, 0, 0.3f});
        // A cylinder stands upright along y; a quarter turn about x lays it along the forward
        // axis. The muzzle needs the same turn.
        barrel.GetTransform().SetLocalEulerAngles({90, 0, 0});
        Draw(barrel, looks.barrel, looks.barrelMat);
        SceneObject& muzzle = Child(world, weaponModel, "Muzzle", {0, 0, 0.62f});
        muzzle.GetTransform().SetLocalEulerAngles({90, 0, 0});
        Draw(muzzle, looks.muzzle, looks.barrelMat);

        // At a depth of 0.85 the fighters start just beyond the muzzle's end. This point and the
        // effects hang on the root, not on the weapon model, so moving the model does not shift
        // them.
        SceneObject& firePos = Child(world, root, "FirePos", {0, 0.55f, 0.85f});
        firePos.AddComponent<MuzzleSpread>().SetHalfWidth(MUZZLE_HALF_WIDTH);
        SceneObject& fire = Child(world, root, "FireEffect", {0, 0.55f, 0.8f});
        fire.GetTransform().SetLocalEulerAngles({90, 0, 0}); // the cone opens forward
        ParticleSystem& fireEffect = Burst(fire, Color::FromHex(0xFFE28A), 8, 3.5f, 25);
        SceneObject& apply = Child(world, root, "ApplyMultiplierEffect", {0, 0.6f, 0});
        ParticleSystem& applyEffect = Burst(apply, Color::FromHex(0xFFD60A), 24, 3.0f, 70);

        VehicleWeapon::Editor w;
        w.baseFireRate = CANNON_BASE_FIRE_RATE;
        w.baseFireRateCreative = CANNON_BASE_FIRE_RATE_CREATIVE;
        w.firePos = &firePos;
        w.fireEffect = &fireEffect;
        w.weaponModel = &weaponModel;
        w.applyMultiplierEffect = &applyEffect;
        // Looked up when a cannon is built, not when its template is registered, so the crowd's
        // templates may be registered after the vehicle's.
        w.crowdTemplate = world.Templates().Find(SMALL_CROWD_MEMBER_TEMPLATE);
        root.AddComponent<VehicleWeapon>().SetEditorFields(w);
    }
    return root;
}

// Builds one grid cell: a trigger volume for snapping, a visible tile and the cell component. One
// cell is one unit, so column -1 in row 2 stands at x -1 and z 2. The cell and its tile are also
// appended to `tiles`, from which the highlighter is set up.
SceneObject& BuildCell(World& world, const VehicleLooks& looks, SceneObject& parent, int column, int row,
                       bool isBase, std::vector<NavCellHighlighter::Tile>& tiles) {
    SceneObject& cell = Child(world, parent, isBase ? "BaseNavCell" : fmt::format("Cell {} {}", column, row),
                              {static_cast<float>(column), 0, static_cast<float>(row)});
    SceneObject& snap = Child(world, cell, "Snap", {0, 0.1f, 0});
    // The tag and the layer are on the volume's own object, not on the cell, because the collider
    // is there. Code that finds it has to go up to the parent for the cell component.
    snap.SetTag(std::string(TagName::PARTS_CELL_SNAP_COLLIDER));
    snap.SetLayer(LayerNo::PARTS_CELL_SNAP_COLLIDER);
    auto& volume = snap.AddComponent<BoxCollider>();
    volume.SetSize({0.9f, 0.8f, 0.9f});
    volume.SetTrigger(true);
    SceneObject& tile = Child(world, cell, "Tile", {0, 0.02f, 0});
    MeshRenderer& tileMesh = Draw(tile, looks.tile, isBase ? looks.baseCell : looks.cell);
    auto& navCell = cell.AddComponent<VehiclePartsNavCell>();
    navCell.SetEditorFields(isBase, &volume);
    tiles.push_back({&navCell, &tileMesh});
    return cell;
}

// Returns a reference into the holder, which is valid until the sets are replaced. If nothing was
// loaded, it logs an error and returns an empty value that is static, so the reference stays valid
// in that case too.
const PartSets& LoadedSets(World& world) {
    if (const auto* holder = world.GetSystem<PartSetsHolder>()) {
        return holder->Sets();
    }
    static const PartSets NONE;
    Logger::Error("VehicleContent: the part sets were not loaded; the supply stays empty");
    return NONE;
}

// Assembles the whole area: floor, grid, container for parts, supply, dragger and read-out. Their
// addresses are gathered in `e` along the way, and BuildArea receives them at the end.
SceneObject& BuildBuildArea(World& world, const VehicleLooks& looks) {
    SceneObject& root = world.CreateObject("BuildArea");
    BuildArea::Editor e;

    SceneObject& background = Child(world, root, "Background", {0, -0.06f, 0.3f});
    Draw(background, MeshBuilder::BevelledBox({5.9f, 0.1f, 7.4f}, 0.05f), looks.backdrop);
    // A child of the background, so it disappears with it. Its centre is at z 0.3 - 2.4 = -2.1 and
    // it covers -3.25 to -0.95, enough for both supply lines at -1.55 and -2.55.
    SceneObject& tray = Child(world, background, "SupplyTray", {0, 0.06f, -2.4f});
    Draw(tray, MeshBuilder::BevelledBox({5.6f, 0.04f, 2.3f}, 0.02f), looks.tray);
    e.background = &background;

    SceneObject& grid = Child(world, root, "NavCellGrid", {0, 0, 0});
    SceneObject& planks = Child(world, grid, "Planks", {0, 0, 0});
    // One plank per row, as wide as the five columns. The depth of 0.96 leaves a thin seam between
    // rows.
    for (int row = GRID_MIN_ROW; row <= GRID_MAX_ROW; ++row) {
        SceneObject& plank =
            Child(world, planks, fmt::format("Plank {}", row), {0, 0.01f, static_cast<float>(row)});
        auto& mesh = Draw(plank, MeshBuilder::Box({5.0f, 0.02f, 0.96f}), looks.plank);
        plank.AddComponent<PlankPlaceEffect>().SetMesh(&mesh);
    }
    // Filled in by the loop, which passes column 0 of row 0 exactly once. The grid limits must
    // keep that cell inside them.
    SceneObject* baseCell = nullptr;
    NavCellHighlighter::Editor highlight;
    highlight.openMaterial = looks.openCell;
    highlight.refusedMaterial = looks.refusedCell;
    for (int row = GRID_MIN_ROW; row <= GRID_MAX_ROW; ++row) {
        for (int column = GRID_MIN_COLUMN; column <= GRID_MAX_COLUMN; ++column) {
            // The base cell is built like the others and also gets a highlighter tile, but it is
            // left out of the list of placeable cells.
            const bool isBase = column == 0 && row == 0;
            // The base cell stands beside the grid's parent so that it can be hidden on its own.
            SceneObject& cell =
                BuildCell(world, looks, isBase ? root : grid, column, row, isBase, highlight.tiles);
            if (isBase) {
                baseCell = &cell;
            } else {
                e.placeableNavCells.emplace_back(cell.GetComponent<VehiclePartsNavCell>());
            }
        }
    }
    e.navCellGrid = &grid;
    e.baseNavCellObj = baseCell;

    // The supply and the build area share this container, so it is made before either is set up.
    SceneObject& generated = Child(world, root, "GeneratedParts", {0, 0, 0});
    e.generatedParts = &generated;

    SceneObject& supplyObject = Child(world, root, "UnplacedVehiclePartsArea", {0, 0, SUPPLY_Z});
    SceneObject& slots = Child(world, supplyObject, "PartsPositions", {0, 0, 0});
    for (size_t i = 0; i < PartSetsFile::MAX_PARTS; ++i) {
        const int column = static_cast<int>(i) % SLOT_COLUMNS;
        const int line = static_cast<int>(i) / SLOT_COLUMNS;
        Child(world, slots, fmt::format("Slot {}", i),
              {(static_cast<float>(column) - (SLOT_COLUMNS - 1) * 0.5f) * SLOT_PITCH, 0,
               -static_cast<float>(line) * SLOT_PITCH});
    }
    const PartSets& sets = LoadedSets(world);
    UnplacedVehiclePartsArea::Editor s;
    // The sets are copied, so replacing the holder's sets later affects only areas built after
    // that.
    s.tutorialPartsSet = sets.tutorialPartsSet;
    s.initialPartsSetArr = sets.initialPartsSetArr;
    s.initialPartsSetArrCreative = sets.initialPartsSetArrCreative;
    s.partsPositions = &slots;
    s.generatedPartsContainer = &generated;
    s.vehicleBodyTemplate = world.Templates().Find(VEHICLE_BODY_PARTS_TEMPLATE);
    s.vehicleCannonTemplate = world.Templates().Find(VEHICLE_CANNON_PARTS_TEMPLATE);
    auto& supply = supplyObject.AddComponent<UnplacedVehiclePartsArea>();
    supply.SetEditorFields(s);
    e.unplacedPartsArea = &supply;

    SceneObject& draggerObject = Child(world, root, "VehiclePartsDragger", {0, 0, 0});
    // The layer is meant to keep the dragger and its probe out of the ray that looks for parts
    // under the finger.
    draggerObject.SetLayer(LayerNo::IGNORE_RAYCAST);
    auto& body = draggerObject.AddComponent<RigidBody>();
    // Kinematic and without gravity, so the body goes only where the dragger puts it.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    SceneObject& probe = Child(world, draggerObject, "SnapProbe", {0, 0, 0});
    probe.SetLayer(LayerNo::IGNORE_RAYCAST);
    auto& sphere = probe.AddComponent<SphereCollider>();
    // Small against a cell's 0.9, yet wide enough to meet a cell's volume when it is over the
    // narrow gap between two.
    sphere.SetRadius(0.2f);
    sphere.SetTrigger(true);
    auto& dragger = draggerObject.AddComponent<VehiclePartsDragger>();
    dragger.SetSnapCollider(&probe);
    e.partsDragger = &dragger;
    // On the dragger's object, so that it goes quiet with the dragger when the level starts.
    highlight.dragger = &dragger;
    // `highlight` is moved from, so this must stay its last use; the tiles and the dragger have to
    // be in it by now.
    draggerObject.AddComponent<NavCellHighlighter>().SetEditorFields(std::move(highlight));

    // Stands one cell beyond the front row, at z 3 + 1 = 4.
    SceneObject& displayObject =
        Child(world, root, "DPSDisplay", {0, 1.3f, static_cast<float>(GRID_MAX_ROW) + 1.0f});
    auto& text = displayObject.AddComponent<WorldText>();
    text.SetWorldHeight(0.8f);
    text.Style().color = COLOR_WHITE;
    text.Style().bold = true;
    text.Style().outlineWidth = 5;
    text.Style().outlineColor = TEXT_DARK;
    auto& display = displayObject.AddComponent<DPSDisplay>();
    display.SetDpsValueText(&text);
    e.dpsDisplay = &display;

    // Comes last because `e` is passed as a whole and must hold the finished pieces.
    root.AddComponent<BuildArea>().SetEditorFields(e);
    return root;
}

} // namespace

// The functions hold the looks through a shared pointer, so the meshes and materials live as long
// as a registered template needs them. The world to build in arrives as an argument. Templates
// look each other up only when built, so the order of these calls does not matter.
void RegisterVehicleTemplates(World& world) {
    auto looks = std::make_shared<VehicleLooks>();
    TemplateRegistry& templates = world.Templates();
    templates.Register(VEHICLE_BODY_PARTS_TEMPLATE,
                       [looks](World& w) -> SceneObject& { return BuildPart(w, *looks, false); });
    templates.Register(VEHICLE_CANNON_PARTS_TEMPLATE,
                       [looks](World& w) -> SceneObject& { return BuildPart(w, *looks, true); });
    templates.Register(BUILD_AREA_TEMPLATE,
                       [looks](World& w) -> SceneObject& { return BuildBuildArea(w, *looks); });
}

// Returns one line per problem; an empty list means success. With problems the world keeps the
// sets it already had. An existing holder is updated in place, so calling this again swaps the
// sets without adding a second system.
std::vector<std::string> LoadVehiclePartSets(World& world, const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    std::optional<PartSets> sets = PartSetsFile::Read(assetsDir / PART_SETS_FILE, PART_SETS_FILE, problems);
    if (sets) {
        if (auto* holder = world.GetSystem<PartSetsHolder>()) {
            holder->SetSets(std::move(*sets));
        } else {
            world.AddSystem<PartSetsHolder>(std::move(*sets));
        }
    }
    return problems;
}

// The folder is moved into the hook because the hook runs after this function has returned.
void AddVehicleStartupHook(World& world, std::filesystem::path assetsDir) {
    world.AddStartupHook([folder = std::move(assetsDir)](World& w) {
        const std::vector<std::string> problems = LoadVehiclePartSets(w, folder);
        for (const std::string& problem : problems) {
            w.GetLog().Error("Part sets: " + problem);
        }
        // Quits only after the loop, so that the log names every problem and not just the first.
        if (!problems.empty()) {
            w.RequestQuit();
        }
    });
}

// Adds only the waiting mount. The area itself follows from its template when the events arrive,
// so RegisterVehicleTemplates must have run by then.
void BuildVehicleInMainScene(World& world) {
    SceneObject& mount = world.CreateObject("BuildAreaMount");
    mount.AddComponent<BuildAreaMount>();
}

// The sets are thrown away, as only the problems count here. Since it uses the same reader as the
// game's start, a file that passes here is accepted there as well.
std::vector<std::string> CheckPartSets(const std::filesystem::path& assetsDir) {
    std::vector<std::string> problems;
    PartSetsFile::Read(assetsDir / PART_SETS_FILE, PART_SETS_FILE, problems);
    return problems;
}

} // namespace crowdrig
