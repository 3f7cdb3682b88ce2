#pragma once

namespace crowdrig {

class LoadingWindow;
class World;

/// The loading curtain: a full-screen canvas above every other, a soft sky-blue panel and a
/// pulsing "Loading..." caption, starting uncovered. It becomes persistent when created.
LoadingWindow& BuildLoadingWindow(World& world);

} // namespace crowdrig
