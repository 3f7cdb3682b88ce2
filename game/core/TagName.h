/*
 * Gives tag texts as compile-time constants, so a misspelled name fails to compile where a
 * misspelled literal would just never match. CrowdPlayerCore passes four of them to CompareTag to
 * tell what a member has touched.
 */
#pragma once
#include <string_view>

namespace crowdrig {

/// Object tags; the game compares tags with these exact texts.
struct TagName final {
    static constexpr std::string_view UNTAGGED = "Untagged";
    static constexpr std::string_view RESPAWN = "Respawn";
    static constexpr std::string_view FINISH = "Finish";
    static constexpr std::string_view EDITOR_ONLY = "EditorOnly";
    static constexpr std::string_view MAIN_CAMERA = "MainCamera";
    static constexpr std::string_view PLAYER = "Player";
    static constexpr std::string_view GAME_CONTROLLER = "GameController";
    static constexpr std::string_view MISSILE = "Missile";
    static constexpr std::string_view FIRE = "Fire";
    static constexpr std::string_view PLAYER_SPAWN_POINT = "PlayerSpawnPoint";
    static constexpr std::string_view RESULT_WINDOW = "ResultWindow";
    static constexpr std::string_view UICAMERA = "UICamera";
    static constexpr std::string_view PLAYING_WINDOW = "PlayingWindow";
    static constexpr std::string_view SKIN_DISPLAY = "SkinDisplay";
    // CrowdPlayerCore looks for this on the touched collider's object first, then on the object of
    // its attached rigid body.
    static constexpr std::string_view ENEMY = "Enemy";
    static constexpr std::string_view WATER = "Water";
    static constexpr std::string_view GOAL_CAMERA_FOCUS_POS = "GoalCameraFocusPos";
    static constexpr std::string_view GOAL_LINE = "GoalLine";
    static constexpr std::string_view DEAD_AREA = "DeadArea";
    static constexpr std::string_view PLAYER_CROWD = "PlayerCrowd";
    static constexpr std::string_view STAGE = "Stage";
    // Entering one costs a living crowd member one point of health.
    static constexpr std::string_view ENEMY_ATTACK_AREA = "EnemyAttackArea";
    static constexpr std::string_view PLAYER_ATTACK_AREA = "PlayerAttackArea";
    // A crowd member without a target steers at the first one it enters.
    static constexpr std::string_view ENEMY_TARGET_AREA = "EnemyTargetArea";
    // Separate from DEAD_AREA: a crowd member's trigger handler tests for this one only.
    static constexpr std::string_view CROWD_DEAD_AREA = "CrowdDeadArea";
    static constexpr std::string_view PARTS_CELL_SNAP_COLLIDER = "PartsCellSnapCollider";
};

} // namespace crowdrig
