/*
 * Four wave shapes, each with a fixed number.
 */
#pragma once

namespace crowdrig {

enum class Waveform { Sine = 0, Triangle = 1, Square = 2, Saw = 3 };

} // namespace crowdrig
