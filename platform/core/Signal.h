// The one mechanism under callbacks, events and timers: a list of handlers, each kept there by a Subscription.
#pragma once

#include <functional>
#include <memory>
#include <vector>

/// Keeps a handler connected for as long as it lives. It may outlive its source, and be reset by its own handler.
class [[nodiscard]] Subscription {
public:
    struct Link {
        virtual ~Link() = default;
        /// Also lets go of what the handler holds, which may hold the source in turn.
        virtual void Disconnect() { connected = false; }
        bool connected = true;
    };

    Subscription() = default;
    explicit Subscription(std::weak_ptr<Link> link) : _link(std::move(link)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

    void Reset();
    /// Leaves the handler connected until its source goes: for a handler that captures nothing shorter-lived.
    void Detach() { _link.reset(); }
    explicit operator bool() const;

private:
    std::weak_ptr<Link> _link;
};

/// Subscriptions that end together: `_subscriptions += Subscribe(...)`.
class Subscriptions {
public:
    void operator+=(Subscription subscription);
    void Reset();
    bool IsEmpty() const { return _items.empty(); }

private:
    std::vector<Subscription> _items;
};

/// Marks that foreign code is on the stack. Idle work, and so delayed destruction, waits until no such scope is open,
/// even if a blocking popup runs the event loop meanwhile.
class [[nodiscard]] DispatchScope {
public:
    DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
    ~DispatchScope();

    static bool IsOpen();
};

/// Calls its handlers synchronously, in the order of connection. A handler may emit again, connect (the newcomer waits
/// for the next emission), disconnect anything, or destroy the signal.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Subscription Connect(Handler handler) {
        std::erase_if(_slots, [](const auto& slot) { return !slot->connected; });
        _slots.push_back(std::make_shared<Slot>(std::move(handler)));
        return Subscription(_slots.back());
    }

    /// Returns whether any handler was called.
    bool Emit(Args... args) const {
        const DispatchScope scope;
        bool called = false;
        for (const auto& slot : std::vector(_slots)) {
            if (!slot->connected) continue;
            called = true;
            ++slot->calls;
            slot->handler(args...);
            if (--slot->calls == 0 && !slot->connected) slot->Disconnect();
        }
        return called;
    }

    void DisconnectAll() {
        for (const auto& slot : _slots) slot->connected = false;
        _slots.clear();
    }

private:
    struct Slot : Subscription::Link {
        explicit Slot(Handler function) : handler(std::move(function)) {}
        /// A handler that ends its own subscription is freed when it returns.
        void Disconnect() override {
            connected = false;
            if (calls == 0) Handler().swap(handler);
        }
        Handler handler;
        int calls = 0;
    };

    std::vector<std::shared_ptr<Slot>> _slots;
};
