#pragma once
#include "engine/math/Color.h"

#include <string>

namespace crowdrig {

class DataReader;

/// A gradient sky: the material name and its three colours, top to bottom.
struct SkyMaterial {
    std::string Name;
    Color TopColor;
    Color EquatorColor;
    Color BottomColor;

    void Read(DataReader& reader);
};

} // namespace crowdrig
