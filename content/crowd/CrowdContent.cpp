#include "content/crowd/CrowdContent.h"

#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "content/characters/HumanoidMesh.h"
#include "content/characters/HumanoidRig.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"
#include "game/crowd/CrowdPlayerCore.h"
#include "game/crowd/CrowdPlayerMovement.h"
#include "game/crowd/PlayerHealth.h"
#include "game/crowd/SharedSkinnedMeshes.h"

#include <memory>
#include <string>

namespace crowdrig {

namespace {

constexpr Color SMALL_COLOR = Color::FromHex(0x2F7DF6);
constexpr Color BIG_COLOR = Color::FromHex(0x1F5FD1);
constexpr Color SPARK_COLOR = Color::FromHex(0xFFF4C2);
constexpr int BIG_SKIN_INTERVAL = 2;
constexpr float SHADOW_PER_BODY_RADIUS = 2.2f; // a blob a little wider than the figure

/// How one kind of member is laid out.
struct MemberLook {
    const char* name;
    CrowdPlayerType type;
    HumanoidProportions proportions;
    float bodyRadius;
    float attackRadius;
    float attackCooltime;
    float modelScale; // the model is the small fighter's, grown: as cheap to skin
};

const MemberLook SMALL_LOOK{
    "SmallCrowdMember", CrowdPlayerType::Small, HumanoidProportions::SmallCrowd(), 0.2f, 0.4f, 0.6f, 1.0f};
const MemberLook BIG_LOOK{
    "BigCrowdMember", CrowdPlayerType::Big, HumanoidProportions::SmallCrowd(), 0.32f, 0.55f, 0.8f, 1.6f};

float HeightOf(const HumanoidProportions& p) {
    return p.legLength + p.bodyHeight + p.headRadius * 2;
}

/// One material for every small member and the shared meshes, so that they batch together.
const std::shared_ptr<Material>& SmallMemberMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>(SMALL_COLOR);
    return material;
}

/// The small member's running model in its bind pose: what a fresh member shows until the next
/// share tick hands it a baked pose.
const std::shared_ptr<Mesh>& SmallMemberRestMesh() {
    static const std::shared_ptr<Mesh> mesh = [] {
        const auto source = HumanoidMesh::Build(SMALL_LOOK.proportions, FaceStyle::Happy);
        auto m = std::make_shared<Mesh>("SmallCrowdMember (rest)");
        m->positions = source->positions;
        m->normals = source->normals;
        m->colors = source->colors;
        m->indices = source->indices;
        return m;
    }();
    return mesh;
}

/// A big member's own running model. The mesh, graph and material are made once and shared by
/// every big member, so that firing one builds only its bones.
SceneObject& BuildBigModel(World& world, SceneObject& parent) {
    const HumanoidProportions& p = BIG_LOOK.proportions;
    static const std::shared_ptr<const SkinnedMeshData> mesh = HumanoidMesh::Build(p, FaceStyle::Angry);
    static const std::shared_ptr<const AnimatorGraph> graph = HumanoidGraphs::CrowdRunner(p);
    static const std::shared_ptr<Material> material = std::make_shared<Material>(BIG_COLOR);
    SceneObject& model = world.CreateObject("Model", &parent);
    Skeleton& skeleton = HumanoidRig(p).Build(world, model);
    model.GetTransform().SetLocalScale(Vec3(BIG_LOOK.modelScale));
    auto& skinned = model.AddComponent<SkinnedMeshRenderer>();
    skinned.Setup(mesh, skeleton, material);
    // Half rate, neighbours on alternate frames: still smoother than the small fighters' shared
    // poses, at half the skinning.
    skinned.SetSkinInterval(BIG_SKIN_INTERVAL, world.GetRandom().Range(0, BIG_SKIN_INTERVAL));
    model.AddComponent<AnimationController>().Setup(graph, skeleton);
    return model;
}

ParticleSystem& Effect(World& world, SceneObject& parent, const char* name, float y, Color color, int burst) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({0, y, 0});
    auto& effect = object.AddComponent<ParticleSystem>();
    ParticleSettings& s = effect.Settings();
    s.playOnStart = false;
    s.burstCount = burst;
    s.startLifetime = 0.3f;
    s.startSpeedMin = 1.2f;
    s.startSpeedMax = 2.8f;
    s.startSizeMin = 0.05f;
    s.startSizeMax = 0.12f;
    s.gravity = 5;
    s.shrink = true;
    s.maxParticles = burst * 2;
    effect.SetStartColor(color);
    // Fill and empty the particle buffer once, so that it is sized with the member and a strike
    // or a death in battle allocates nothing.
    effect.Emit(s.maxParticles);
    effect.Stop(true);
    return effect;
}

SceneObject& BuildMember(World& world, const MemberLook& look) {
    World::BuildScope scope(world);
    const float height = HeightOf(look.proportions) * look.modelScale;

    SceneObject& root = world.CreateObject(look.name);
    root.SetTag(std::string(TagName::PLAYER_CROWD));
    root.SetLayer(LayerNo::PLAYER_CROWD);
    auto& body = root.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& collider = root.AddComponent<CapsuleCollider>();
    collider.SetRadius(look.bodyRadius);
    collider.SetHeight(height);
    collider.SetCenter({0, height * 0.5f, 0});
    root.AddComponent<CrowdPlayerMovement>();
    root.AddComponent<PlayerHealth>();

    SceneObject& models = world.CreateObject("CharModels", &root);
    // On the models, so that the shadow shrinks with a dying member and goes when its body does.
    models.AddComponent<BlobShadow>().SetRadius(look.bodyRadius * SHADOW_PER_BODY_RADIUS);
    MeshRenderer* shared = nullptr;
    if (look.type == CrowdPlayerType::Small) {
        // On the models themselves: an object of its own would be one more world matrix to work
        // out for every running member every frame.
        shared = &models.AddComponent<MeshRenderer>(SmallMemberRestMesh(), SmallMemberMaterial());
    } else {
        BuildBigModel(world, models);
    }

    // The strike volume rides on a body of its own, held by an always-active pivot: what the
    // volume touches reaches the enemy alone and never reads as touching this member's body, and
    // switching the volume on and off adds and removes a collider only, never a body.
    SceneObject& pivot = world.CreateObject("AttackPivot", &root);
    pivot.SetLayer(LayerNo::PLAYER_ATTACK_AREA);
    pivot.GetTransform().SetLocalPosition({0, height * 0.45f, look.bodyRadius + look.attackRadius * 0.5f});
    auto& areaBody = pivot.AddComponent<RigidBody>();
    areaBody.SetKinematic(true);
    areaBody.SetUseGravity(false);
    SceneObject& area = world.CreateObject("AttackArea", &pivot);
    area.SetTag(std::string(TagName::PLAYER_ATTACK_AREA));
    area.SetLayer(LayerNo::PLAYER_ATTACK_AREA);
    auto& volume = area.AddComponent<SphereCollider>();
    volume.SetRadius(look.attackRadius);
    volume.SetTrigger(true);

    ParticleSystem& attackEffect = Effect(world, root, "AttackEffect", height * 0.5f, SPARK_COLOR,
                                          look.type == CrowdPlayerType::Big ? 8 : 5);
    ParticleSystem& deathEffect = Effect(world, root, "DeathEffect", height * 0.5f,
                                         look.type == CrowdPlayerType::Big ? BIG_COLOR : SMALL_COLOR, 10);

    auto& core = root.AddComponent<CrowdPlayerCore>();
    CrowdPlayerCore::Editor e;
    e.playerType = look.type;
    e.attackCooltime = look.attackCooltime;
    e.charModels = models;
    e.charCollider = collider;
    e.attackArea = area;
    e.attackEffect = attackEffect;
    e.deathEffect = deathEffect;
    e.renderMeshFilter = shared;
    e.renderMeshRenderer = shared;
    core.SetEditorFields(e);
    return root;
}

} // namespace

void RegisterCrowdTemplates(World& world) {
    world.Templates().Register(SMALL_CROWD_MEMBER_TEMPLATE,
                               [](World& w) -> SceneObject& { return BuildMember(w, SMALL_LOOK); });
    world.Templates().Register(BIG_CROWD_MEMBER_TEMPLATE,
                               [](World& w) -> SceneObject& { return BuildMember(w, BIG_LOOK); });
}

void BuildCrowdInLaunchScene(World& world) {
    World::BuildScope scope(world);
    SceneObject& root = world.CreateObject("SharedSkinnedMeshes");
    SharedSkinnedMeshes::Editor e;
    e.sharePerSecond = SHARED_MESH_TICKS_PER_SECOND;
    e.smallPlayerRunningMaterial = SmallMemberMaterial();
    const HumanoidProportions& p = SMALL_LOOK.proportions;
    for (int i = 0; i < SHARED_MESH_SOURCES; ++i) {
        HumanoidLook look;
        look.body = SMALL_COLOR;
        look.face = i % 2 == 0 ? FaceStyle::Happy : FaceStyle::Angry;
        SceneObject& source = HumanoidFactory::Build(
            world, {"Source" + std::to_string(i), p, look, HumanoidGraphs::CrowdRunner(p)}, &root);
        auto* skinned = source.GetComponent<SkinnedMeshRenderer>();
        // Sources are posed and baked, never drawn: members draw the baked meshes.
        if (MeshRenderer* renderer = skinned->Renderer()) {
            renderer->SetVisible(false);
        }
        auto* animator = source.GetComponent<AnimationController>();
        animator->SetPosesOnlyWhenDrawn(false);
        e.smallPlayerRunningAnimators.emplace_back(animator);
        e.smallPlayerRunningSkinnedMeshes.emplace_back(skinned);
    }
    root.AddComponent<SharedSkinnedMeshes>().SetEditorFields(std::move(e));
}

void ApplyCrowdLayerCollisions(LayerMatrix& layers) {
    for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
        layers.SetCollision(LayerNo::PLAYER_ATTACK_AREA, layer, layer == LayerNo::ENEMY);
    }
    for (int layer : {LayerNo::PLAYER_CROWD, LayerNo::GROUND, LayerNo::RAGDOLL}) {
        layers.SetCollision(LayerNo::PLAYER_CROWD, layer, false);
    }
    // Corpses and the ground push and are pushed in the dynamics, but nothing listens to what
    // they touch, nor to enemies meeting each other (each one's areas overlap its neighbours'):
    // no pair search for them.
    for (int layer = 0; layer < LayerMatrix::LAYER_COUNT; ++layer) {
        layers.SetEvents(LayerNo::RAGDOLL, layer, false);
        layers.SetEvents(LayerNo::GROUND, layer, false);
    }
    layers.SetEvents(LayerNo::ENEMY, LayerNo::ENEMY, false);
}

} // namespace crowdrig
