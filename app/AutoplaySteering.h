#pragma once
#include <optional>
#include <string_view>

namespace crowdrig {

class GameRuntime;
class ScriptedPointer;

/// How the player program's finger steers during the battle phases.
enum class SteerHabit {
    Track = 0, // lines the cannons up with the nearest living enemy, every frame
    Sweep = 1, // drags slowly from one side of the road to the other and back, reacting to nothing
    None = 2,  // no finger after the start button
};

/// The habit named on the command line ("track", "sweep", "none"), or none for another word.
std::optional<SteerHabit> SteerHabitNamed(std::string_view name);
const char* SteerHabitName(SteerHabit habit);

/// The finger of the battle: one call per frame while a level is fought, then Lift.
class AutoplaySteering final {
public:
    AutoplaySteering(GameRuntime& runtime, ScriptedPointer& pointer, SteerHabit habit);

    /// Moves the finger for this frame; `battleSeconds` is the game time since the start button.
    void Frame(float battleSeconds);
    /// Takes the finger off the screen, if it is on it.
    void Lift();

private:
    void Track();
    void Sweep(float battleSeconds);

    GameRuntime& _runtime;
    ScriptedPointer& _pointer;
    SteerHabit _habit;
    bool _fingerDown = false;
    float _fingerX = 0;
};

} // namespace crowdrig
