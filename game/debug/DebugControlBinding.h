#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/UiEvent.h"

namespace crowdrig {

/// Calls `handler` on `view` each time a control raises `event`, for as long as the view lives:
/// a control may outlive the debug view it was wired to.
template <class View, class... EventArgs, class... HandlerArgs>
void BindToView(UiEvent<EventArgs...>& event, View& view, void (View::*handler)(HandlerArgs...)) {
    const Handle<View> self(&view);
    event.AddListener([self, handler](EventArgs... args) {
        if (View* target = self.Get()) {
            (target->*handler)(args...);
        }
    });
}

} // namespace crowdrig
