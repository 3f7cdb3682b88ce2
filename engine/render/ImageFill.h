#pragma once

namespace crowdrig {

/// How much of an image a quad shows, and from which side it fills.
enum class ImageFill { None, Horizontal, Vertical, Radial };

} // namespace crowdrig
