#pragma once
// Notices to any number of observers. Connecting returns a Subscription; the observer stays
// connected exactly as long as its Subscription lives, so a view that is destroyed detaches
// itself. Observers may connect or disconnect (themselves or others) while a notice is being
// delivered: a disconnected observer is never called again, one connected during delivery
// first hears the next notice.
//
// Windows include this after Qt, whose keywords `slots`, `signals` and `emit` are macros:
// no name here may be one of them.

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace data {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
        other.disconnect_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            disconnect_ = std::move(other.disconnect_);
            other.disconnect_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool Connected() const { return static_cast<bool>(disconnect_); }
    void Reset() {
        if (disconnect_) {
            auto disconnect = std::move(disconnect_);
            disconnect_ = nullptr;
            disconnect();
        }
    }

private:
    std::function<void()> disconnect_;
};

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Subscription Connect(Slot slot) {
        const int id = slots_->next_id++;
        slots_->by_id.emplace(id, std::make_shared<Slot>(std::move(slot)));
        std::weak_ptr<Slots> weak = slots_;
        return Subscription([weak, id] {
            if (auto live = weak.lock()) live->by_id.erase(id);
        });
    }

    // Calls the observers in the order they connected.
    void Emit(Args... args) const {
        const std::shared_ptr<Slots> live = slots_;  // survives an observer freeing the signal
        std::vector<int> ids;
        for (const auto& [id, slot] : live->by_id) ids.push_back(id);
        for (int id : ids) {
            auto found = live->by_id.find(id);
            if (found == live->by_id.end()) continue;
            const std::shared_ptr<Slot> slot = found->second;
            (*slot)(args...);
        }
    }

private:
    struct Slots {
        std::map<int, std::shared_ptr<Slot>> by_id;
        int next_id = 0;
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

}  // namespace data
