/*
 * Assembles an enemy as a tree of scene objects: a root with the body collider and the game
 * components, the model variants under "CharModels", two trigger areas and two particle effects.
 * LookOf gives the numbers that differ between the boss and the crowd enemy; Build works out a
 * height from them and places the parts by it. EnemyCore is added late, because its setters are
 * handed the parts made before it. Graphs go through the caller's cache and materials are shared,
 * so building again reuses them.
 */
#include "content/battle/EnemyTemplates.h"

#include "content/battle/EnemyRagdoll.h"
#include "content/characters/FigureMaterial.h"
#include "content/characters/HumanoidFactory.h"
#include "content/characters/HumanoidGraphs.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/EnemyAnimation.h"
#include "game/battle/EnemyAnimationEvents.h"
#include "game/battle/EnemyCore.h"
#include "game/battle/EnemyCrown.h"
#include "game/battle/EnemyFaceExpression.h"
#include "game/battle/EnemyHealth.h"
#include "game/battle/EnemyMovement.h"
#include "game/battle/RagdollActivator.h"
#include "game/core/LayerNo.h"
#include "game/core/TagName.h"

#include <array>
#include <string>

namespace crowdrig {

namespace {

constexpr float SHADOW_PER_BODY_RADIUS = 2.2f; // a blob a little wider than the figure

/// What differs between the crowd enemy and the boss.
struct EnemyLook {
    const char* name;
    HumanoidProportions proportions;
    std::array<Color, 3> skins; // the skin materials, one picked per enemy
    bool crown;
    float attackCoolTime;
    float corpseScale;  // of the model's own size
    float bodyRadius;   // of the body collider
    float targetRadius; // of the volume crowd members run to
    float attackRadius;
    float ragdollMass;
    int skinInterval; // frames per skin while alive: the many small ones animate at 12 per second, as the
                      // crowd does
};

// The values are matched to EnemyLook's fields by position, so a field added or moved there must
// be moved in both lists here: neighbouring floats swapped by mistake would still compile.
// Whatever is not Boss gets the crowd enemy's look.
EnemyLook LookOf(EnemyType type) {
    if (type == EnemyType::Boss) {
        return {"BossEnemy",
                HumanoidProportions::Boss(),
                {Color::FromHex(0xC9302C), Color::FromHex(0xB8262A), Color::FromHex(0xD63A31)},
                true,
                1.6f,
                0.55f,
                0.7f,
                2.2f,
                1.3f,
                20.0f,
                1};
    }
    return {"CrowdEnemy",
            HumanoidProportions::Enemy(),
            {Color::FromHex(0xF24B4B), Color::FromHex(0xE83F45), Color::FromHex(0xF55E4E)},
            false,
            1.2f,
            0.6f,
            0.3f,
            1.5f,
            0.6f,
            6.0f,
            5};
}

/// The three model variants: the base build, a stockier one and a lankier one.
HumanoidProportions Variant(HumanoidProportions p, int index) {
    // Index 0 and unknown indexes leave the build as it is. Since p is a copy, the look's own
    // proportions stay untouched for the next variant.
    if (index == 1) {
        p.bodyRadius *= 1.15f;
        p.legLength *= 0.92f;
        p.headRadius *= 1.05f;
    } else if (index == 2) {
        p.bodyRadius *= 0.9f;
        p.legLength *= 1.1f;
        p.armLength *= 1.08f;
    }
    return p;
}

// Indexed by model variant, so raising MODEL_VARIANTS needs a further face here, or BuildModel
// reads past the end.
const FaceStyle VARIANT_FACES[] = {FaceStyle::Angry, FaceStyle::Neutral, FaceStyle::Surprised};

SceneObject& BuildModel(World& world, const EnemyLook& look, int index, SceneObject& parent,
                        std::shared_ptr<const AnimatorGraph>& graph) {
    const HumanoidProportions p = Variant(look.proportions, index);
    HumanoidOptions options;
    options.name = "Model" + std::to_string(index);
    options.proportions = p;
    options.look.body = look.skins[0];
    options.look.face = VARIANT_FACES[index];
    options.look.faceVariants = true;
    options.look.crown = look.crown;
    // graph refers to the caller's cache slot, so filling it here spares the next enemy of this
    // type the work. The graph is made from the varied proportions, which is why there is a slot
    // for each variant and not one for each type.
    if (!graph) {
        graph = HumanoidGraphs::Enemy(p);
    }
    options.graph = graph;
    SceneObject& model = HumanoidFactory::Build(world, options, &parent);

    // The faces and the crown are found by name; where a model has none, the component that goes
    // with it is left out.
    if (SceneObject* faces = model.FindChild("Faces")) {
        faces->AddComponent<EnemyFaceExpression>();
    }
    if (SceneObject* crown = model.FindChild("Crown")) {
        model.AddComponent<EnemyCrown>().SetCrown(*crown);
    }
    if (auto* skeleton = model.GetComponent<Skeleton>()) {
        EnemyRagdoll::AddBodies(*skeleton, look.ragdollMass);
    }
    model.AddComponent<EnemyAnimationEvents>();
    model.AddComponent<RagdollActivator>();
    return model;
}

/// A trigger volume on a body of its own, so that what enters it is told apart from what
/// enters the enemy's body.
SceneObject& BuildArea(World& world, SceneObject& root, const char* name, std::string_view tag, float radius,
                       const Vec3& position) {
    SceneObject& area = world.CreateObject(name, &root);
    area.SetTag(std::string(tag));
    area.SetLayer(LayerNo::ENEMY);
    area.GetTransform().SetLocalPosition(position);
    auto& body = area.AddComponent<RigidBody>();
    // Kinematic and without gravity, the area stays where its parent carries it instead of falling
    // or being pushed off.
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& volume = area.AddComponent<SphereCollider>();
    volume.SetRadius(radius);
    volume.SetTrigger(true);
    return area;
}

/// The one flash every struck enemy shows: warm white, unlit, so it reads as a bright blink in
/// any light. Shared by every copy, so the flashing figures stay one batch.
const std::shared_ptr<Material>& HitFlashMaterial() {
    static const std::shared_ptr<Material> flash =
        std::make_shared<Material>(Color::FromHex(0xFFF4E0), false);
    return flash;
}

/// Sparks where a crowd member's blow lands: small, fast and gone in a quarter second.
ParticleSystem& BuildStrikeEffect(World& world, SceneObject& root, float height) {
    SceneObject& object = world.CreateObject("StrikeEffect", &root);
    object.GetTransform().SetLocalPosition(Vec3(0, height, 0));
    auto& effect = object.AddComponent<ParticleSystem>();
    // The whole settings object is replaced, so what is not named here takes its default. Room for
    // 28 particles is four full bursts of 7 at once.
    effect.Settings() = {.playOnStart = false,
                         .burstCount = 7,
                         .startLifetime = 0.25f,
                         .startSpeedMin = 3,
                         .startSpeedMax = 6,
                         .startSizeMin = 0.08f,
                         .startSizeMax = 0.16f,
                         .startColor = COLOR_WHITE,
                         .startColorAlt = Color::FromHex(0xFFD60A),
                         .gravity = 2,
                         .shrink = true,
                         .maxParticles = 28};
    return effect;
}

} // namespace

SceneObject& EnemyTemplates::Build(World& world, EnemyType type, GraphCache& cache) {
    World::BuildScope scope(world);
    const EnemyLook look = LookOf(type);
    const HumanoidProportions& p = look.proportions;
    // Legs, body and the head's full diameter, measured up from the root's origin. It uses the
    // base proportions, so the stockier and lankier variants share one collider and one set of
    // offsets.
    const float height = p.legLength + p.bodyHeight + p.headRadius * 2;

    SceneObject& root = world.CreateObject(look.name);
    root.SetTag(std::string(TagName::ENEMY));
    root.SetLayer(LayerNo::ENEMY);
    auto& body = root.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& collider = root.AddComponent<CapsuleCollider>();
    collider.SetRadius(look.bodyRadius);
    collider.SetHeight(height);
    collider.SetCenter(Vec3(0, height * 0.5f, 0));
    root.AddComponent<BlobShadow>().SetRadius(look.bodyRadius * SHADOW_PER_BODY_RADIUS);
    root.AddComponent<EnemyMovement>();
    root.AddComponent<EnemyHealth>();
    root.AddComponent<EnemyAnimation>();

    SceneObject& models = world.CreateObject("CharModels", &root);
    for (int i = 0; i < MODEL_VARIANTS; ++i) {
        // The type's number picks the cache row, and there are two rows, so EnemyType's values
        // must stay 0 and 1.
        BuildModel(world, look, i, models, cache.graphs[static_cast<size_t>(type)][static_cast<size_t>(i)]);
    }

    // Set ahead along +z so that the sphere starts just inside the body and reaches out in front:
    // for the crowd enemy its centre is at 0.3 + 0.6 * 0.6 = 0.66 and it spans 0.06 to 1.26; for
    // the boss the centre is at 1.48 and the span 0.18 to 2.78.
    SceneObject& attack = BuildArea(world, root, "AttackArea", TagName::ENEMY_ATTACK_AREA, look.attackRadius,
                                    Vec3(0, height * 0.4f, look.bodyRadius + look.attackRadius * 0.6f));
    SceneObject& target = BuildArea(world, root, "TargetArea", TagName::ENEMY_TARGET_AREA, look.targetRadius,
                                    Vec3(0, height * 0.4f, 0));

    SceneObject& effectObject = world.CreateObject("DamageEffect", &root);
    effectObject.GetTransform().SetLocalPosition(Vec3(0, height * 0.6f, 0));
    auto& effect = effectObject.AddComponent<ParticleSystem>();
    ParticleSettings& settings = effect.Settings();
    settings.playOnStart = false;
    // The limit of 40 below holds five crowd bursts of 8, or two boss bursts of 14 with room for
    // part of a third.
    settings.burstCount = type == EnemyType::Boss ? 14 : 8;
    settings.startLifetime = 0.35f;
    settings.startSpeedMin = 1.5f;
    settings.startSpeedMax = 3.5f;
    settings.startSizeMin = 0.06f;
    settings.startSizeMax = 0.14f;
    settings.gravity = 6;
    settings.shrink = true;
    settings.maxParticles = 40;

    auto& core = root.AddComponent<EnemyCore>();
    core.SetEnemyType(type);
    core.SetAttackCoolTime(look.attackCoolTime);
    core.SetSkinInterval(look.skinInterval);
    core.SetCorpseCharScale(Vec3(look.corpseScale));
    std::vector<std::shared_ptr<Material>> skins;
    // FigureMaterial returns the same material for the same colour, so enemies that wear the same
    // skin can be drawn in one batch.
    for (const Color& skin : look.skins) {
        skins.push_back(FigureMaterial(skin));
    }
    core.SetCharMaterials(std::move(skins));
    core.SetCorpseMaterial(FigureMaterial(Color::FromHex(0x9A9A9A)));
    core.SetCharModels(models);
    core.SetCollider(collider);
    core.SetAttackArea(attack);
    core.SetTargetArea(target);
    core.SetDamageEffect(effect);
    core.SetStrikeEffect(BuildStrikeEffect(world, root, height * 0.6f));
    core.SetHitFlashMaterial(HitFlashMaterial());
    return root;
}

} // namespace crowdrig
