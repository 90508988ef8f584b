#include "widgets/Introspection.h"

#include <algorithm>

#include "widgets/private/DataBlocks.h"

namespace {

using Builder = ZYRSYPMetaClassBuilder;

constexpr std::string_view kBuilderSuffix = "SYPMetaClassBuilder";

/// Built once, at the first request; null for a class that declares nothing.
const Builder* BuilderOfClass(std::string_view className) {
    static auto& builders = *new Builder::Table<Ref<Builder>>;  // They hold code of libraries that may unload first.
    if (const auto known = builders.find(className); known != builders.end()) return known->second;
    const std::string name = std::string(className).append(kBuilderSuffix);
    if (!ZYRDictionary::FindCreator(name)) return nullptr;
    return builders[std::string(className)] = ZYRInstantiateComponent<Builder>(name);
}

/// The entry of that name in one table of the object's class, or of its nearest base that has one.
template <class T>
const T* FindDeclared(const ZYRBaseUnknown& object, Builder::Table<T> Builder::*table, std::string_view name) {
    for (const ZYRMetaClass* meta = &object.GetMetaObject(); meta; meta = meta->GetBase()) {
        const Builder* builder = BuilderOfClass(meta->GetName());
        if (!builder) continue;
        if (const auto found = (builder->*table).find(name); found != (builder->*table).end()) return &found->second;
    }
    return nullptr;
}

}  // namespace

const Builder* ZYRSYPMetaClassBuilder::Find(std::string_view classOrTag) {
    static Table<const Builder*> byTag;
    if (const auto known = byTag.find(classOrTag); known != byTag.end()) return known->second;
    if (const Builder* builder = BuilderOfClass(classOrTag)) return builder;

    for (const std::string& name : ZYRDictionary::CreatorNames()) {
        if (!name.ends_with(kBuilderSuffix)) continue;
        const Builder* builder = BuilderOfClass(name.substr(0, name.size() - kBuilderSuffix.size()));
        if (builder && !builder->tag.empty()) byTag[builder->tag] = builder;
    }
    const auto found = byTag.find(classOrTag);
    return found == byTag.end() ? nullptr : found->second;
}

bool ZYRSYPIntrospectableAdapter::HasProperty(std::string_view name) const {
    return FindDeclared(*this, &Builder::properties, name) != nullptr;
}

ZYRSYPValue ZYRSYPIntrospectableAdapter::GetProperty(std::string_view name) const {
    const auto* property = FindDeclared(*this, &Builder::properties, name);
    return property && property->get ? property->get(*this) : ZYRSYPValue();
}

HRESULT ZYRSYPIntrospectableAdapter::SetProperty(std::string_view name, const ZYRSYPValue& value) {
    const auto* property = FindDeclared(*this, &Builder::properties, name);
    if (!property || !property->set) return E_FAIL;
    const auto& names = property->enumerators;
    const auto named = names.empty() ? names.end() : std::ranges::find(names, value.As<std::string>().value_or(""));
    return property->set(*this, named == names.end() ? value : named - names.begin()) ? S_OK : E_INVALIDARG;
}

Subscription ZYRSYPIntrospectableAdapter::WatchProperty(std::string_view name, std::function<void()> modified) {
    return _modified.Connect([watched = std::string(name), modified = std::move(modified)](std::string_view property) {
        if (property == watched) modified();
    });
}

ZYRSYPEventHandler ZYRSYPIntrospectableAdapter::GetEventHandler(std::string_view name) {
    const auto* bind = FindDeclared(*this, &Builder::handlers, name);
    return bind ? (*bind)(*this) : nullptr;
}

const ZYRSYPEvent* ZYRSYPIntrospectableAdapter::FindEvent(std::string_view name) const {
    const auto* event = FindDeclared(*this, &Builder::events, name);
    return event ? *event : nullptr;
}

void ZYRSYPIntrospectableAdapter::DispatchModifyProperty(std::string_view name) {
    _modified.Emit(name);
    ShowDataBlockChanges(name);
}

Subscription ZYRSYP::Connect(ZYRISYPIntrospectable* source, std::string_view sourceProperty,
                             ZYRISYPIntrospectable* target, std::string_view targetProperty) {
    if (!source || !target) return {};
    const auto copy = [source, from = std::string(sourceProperty), target = WeakRef(target),
                       to = std::string(targetProperty)] {
        if (target) target->SetProperty(to, source->GetProperty(from));
    };
    copy();
    return source->WatchProperty(sourceProperty, copy);
}
