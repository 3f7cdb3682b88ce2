#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace crowdrig {

/// A list of listeners a control calls when something happens (clicked, value changed).
/// Listeners run in the order they were added; one added or removed during a call takes effect
/// from the next call.
template <class... Args> class UiEvent final {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id that RemoveListener takes.
    uint32_t AddListener(Listener listener) {
        _listeners.push_back({++_lastId, std::move(listener)});
        return _lastId;
    }
    void RemoveListener(uint32_t id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t ListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = _listeners; // a listener may change the list
        for (const Entry& e : snapshot) {
            e.listener(args...);
        }
    }

private:
    struct Entry {
        uint32_t id;
        Listener listener;
    };
    std::vector<Entry> _listeners;
    uint32_t _lastId = 0;
};

} // namespace crowdrig
