#pragma once

namespace crowdrig {

class World;

/// Template names registered by RegisterUiTemplates.
/// The spinning coin on the stage, picked by the vehicle.
inline constexpr const char* STAGE_COIN_TEMPLATE = "Coin";
/// The sparkle left where a coin was picked.
inline constexpr const char* COIN_PICKED_EFFECT_TEMPLATE = "CoinPickedEffect";
/// One coin icon flying into the counter of the result window.
inline constexpr const char* FLYING_COIN_TEMPLATE = "FlyingCoin";
/// One transient message of the notice layer.
inline constexpr const char* SYSTEM_MESSAGE_TEMPLATE = "SystemMessage";

/// Object names of the controls a player presses, unique in the main scene: find them with
/// SceneObject::FindChild and press the centre of their RectTransform's ScreenRect.
inline constexpr const char* UI_ROOT_NAME = "UIManager";
inline constexpr const char* START_BUTTON_NAME = "StartButton";
inline constexpr const char* RESET_BUTTON_NAME = "ResetAllPartsButton";
inline constexpr const char* SETTING_BUTTON_NAME = "SettingButton";
inline constexpr const char* RELOAD_BUTTON_NAME = "ReloadButton";
inline constexpr const char* SETTING_CLOSE_BUTTON_NAME = "SettingCloseButton";
inline constexpr const char* VIBRATION_SWITCH_NAME = "VibrationSwitch";
inline constexpr const char* SOUND_SWITCH_NAME = "SoundSwitch";
/// The whole version text, the word and the number: the hold that unlocks the debug menu.
inline constexpr const char* VERSION_TEXT_NAME = "VersionText";
/// The number in it, written by AppVersionText.
inline constexpr const char* VERSION_NUMBER_NAME = "VersionNumber";
inline constexpr const char* NEXT_LEVEL_BUTTON_NAME = "NextLevelButton";
inline constexpr const char* RETRY_BUTTON_NAME = "RetryButton";

/// Registers the coin, its pick effect, the flying coin icon and the system message.
void RegisterUiTemplates(World& world);

/// Builds the UI of one level: the window manager's canvas with the home, playing, setting,
/// result and failure windows (the debug windows join it later), and the notice layer. Call it
/// before the debug content builds its windows under the manager.
void BuildUiInMainScene(World& world);

} // namespace crowdrig
