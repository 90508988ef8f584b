/*
 * Makes data blocks, objects whose properties and event handlers are found by name at run time. A
 * factory collects defaults and handlers in a layout, and each block copies the defaults but
 * shares the layout. A written value can be read back at once, while its watchers are told later,
 * from a queue common to all blocks that is emptied when the application is idle or when
 * ShowDataBlockChanges is called.
 */
#include "widgets/private/DataBlocks.h"

#include <algorithm>

#include "command/Application.h"
#include "widgets/Introspection.h"

struct ZYRSYPDataBlockFactory::Layout {
    ZYRSYPMetaClassBuilder::Table<ZYRSYPValue> defaults;
    ZYRSYPMetaClassBuilder::Table<ZYRSYPEventHandler> handlers;
};

namespace {

class ZYRSYPDataBlock;

struct WaitingChanges {
    std::vector<std::pair<WeakRef<ZYRSYPDataBlock>, std::string>> changes;
    Subscription idle;
};

WaitingChanges& Waiting() {
    static WaitingChanges waiting;
    return waiting;
}

class ZYRSYPDataBlock final : public ZYRISYPIntrospectable {
    ZYR_COMPONENT(ZYRSYPDataBlock, ZYRISYPIntrospectable);

    explicit ZYRSYPDataBlock(std::shared_ptr<const ZYRSYPDataBlockFactory::Layout> layout)
        : _layout(std::move(layout)), _values(_layout->defaults) {}

    bool HasProperty(std::string_view name) const override { return _values.contains(name); }

    ZYRSYPValue GetProperty(std::string_view name) const override {
        const auto found = _values.find(name);
        return found == _values.end() ? ZYRSYPValue() : found->second;
    }

    HRESULT SetProperty(std::string_view name, const ZYRSYPValue& value) override {
        const auto found = _values.find(name);
        if (found == _values.end()) return E_FAIL;
        found->second = value;
        if (_watchers.contains(name)) {
            WaitingChanges& waiting = Waiting();
            // Only the first change in an empty queue asks for an idle call; later ones go out
            // with it.
            if (waiting.changes.empty()) waiting.idle = ZYRApplication::OnIdle([] { ShowDataBlockChanges(); });
            waiting.changes.emplace_back(this, name);
        }
        return S_OK;
    }

    Subscription WatchProperty(std::string_view name, std::function<void()> modified) override {
        return _watchers[std::string(name)].Connect(std::move(modified));
    }

    ZYRSYPEventHandler GetEventHandler(std::string_view name) override {
        const auto found = _layout->handlers.find(name);
        return found == _layout->handlers.end() ? nullptr : found->second;
    }

    void Show(const std::string& name) { _watchers[name].Emit(); }

private:
    std::shared_ptr<const ZYRSYPDataBlockFactory::Layout> _layout;
    ZYRSYPMetaClassBuilder::Table<ZYRSYPValue> _values;
    ZYRSYPMetaClassBuilder::Table<Signal<>> _watchers;
};

}  // namespace

void ShowDataBlockChanges(std::string_view property) {
    auto& changes = Waiting().changes;
    if (changes.empty()) return;
    // Changes that must wait move to the front and those due to the back, both in their old order.
    // With A, B, A queued and "A" asked for, B stays and both A are shown; an empty name makes all
    // due.
    const auto due = std::ranges::stable_partition(
        changes, [property](const auto& change) { return !property.empty() && change.second != property; });
    const std::vector shown(due.begin(), due.end());
    // Taken off the queue before any watcher runs, because a watcher may set a property and so
    // append to it.
    changes.erase(due.begin(), due.end());
    for (const auto& [weakBlock, name] : shown) {
        if (const Ref<ZYRSYPDataBlock> block = weakBlock.Get()) block->Show(name);
    }
}

ZYRSYPDataBlockFactory::ZYRSYPDataBlockFactory() : _layout(std::make_shared<Layout>()) {}

void ZYRSYPDataBlockFactory::AddProperty(std::string_view name, const ZYRSYPValue& defaultValue) {
    _layout->defaults[std::string(name)] = defaultValue;
}

void ZYRSYPDataBlockFactory::AddEventHandler(std::string_view name, ZYRSYPEventHandler handler) {
    _layout->handlers[std::string(name)] = std::move(handler);
}

Ref<ZYRISYPIntrospectable> ZYRSYPDataBlockFactory::CreateDataBlock() const {
    return MakeRef<ZYRSYPDataBlock>(_layout);
}
