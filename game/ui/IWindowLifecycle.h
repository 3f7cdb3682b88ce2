#pragma once

namespace crowdrig {

/// A window that wants to know when it is shown or hidden. The window manager calls the hooks
/// when a fade starts (Will) and when it ends (Did).
class IWindowLifecycle {
public:
    virtual void WindowWillAppear() = 0;
    virtual void WindowDidAppear() = 0;
    virtual void WindowWillDisappear() = 0;
    virtual void WindowDidDisappear() = 0;

protected:
    ~IWindowLifecycle() = default;
};

} // namespace crowdrig
