/*
 * Holds the registry of meta classes and the lifetime of components. References and weak
 * references to an extension go to the object that it extends, which owns its extensions and takes
 * them along when it dies. The last Release marks the object as dying, ends its weak references
 * and then deletes it, in that order.
 */
#include "core/Component.h"

#include <limits>
#include <map>

#include "core/Dictionary.h"
#include "core/private/Attachments.h"

namespace {
/// The count of an object under destruction: so far from zero that references taken meanwhile cannot delete it again.
constexpr int kDying = std::numeric_limits<int>::min() / 2;
}  // namespace

const ZYRMetaClass& ZYRMetaClass::Declare(std::string_view name, const ZYRMetaClass* base) {
    // Never destroyed: static objects still ask for their class while the process exits.
    static auto& classes = *new std::map<std::string, ZYRMetaClass, std::less<>>;
    auto found = classes.find(name);
    if (found == classes.end()) found = classes.emplace(name, ZYRMetaClass(name)).first;
    ZYRMetaClass& meta = found->second;
    // The first base given stays. One that is itself a kind of this class is refused, as IsAKindOf
    // could then recurse without end.
    if (base && !meta._base && !base->IsAKindOf(meta)) meta._base = base;
    return meta;
}

bool ZYRMetaClass::IsAKindOf(const ZYRMetaClass& other) const {
    return this == &other || (_base && _base->IsAKindOf(other));
}

bool ZYRMetaClass::IsAKindOf(std::string_view name) const {
    return _name == name || (_base && _base->IsAKindOf(name));
}

ZYRBaseUnknown::ZYRBaseUnknown() = default;

ZYRBaseUnknown::~ZYRBaseUnknown() {
    _references = kDying;
    if (!_attachments) return;
    _attachments->life.reset();
    // Moved out first, so that an extension's destructor finds an empty list here instead of one
    // that is being destroyed.
    std::exchange(_attachments->extensions, {});
}

const ZYRMetaClass& ZYRBaseUnknown::MetaObject() {
    static const ZYRMetaClass& meta = ZYRMetaClass::Declare("ZYRBaseUnknown");
    return meta;
}

void ZYRBaseUnknown::AddRef() const {
    ++GetImpl()->_references;
}

void ZYRBaseUnknown::Release() const {
    const ZYRBaseUnknown* owner = GetImpl();
    if (--owner->_references != 0) return;
    owner->_references = kDying;
    // Not left to the destructor of the root, which runs after those of the derived classes: they
    // would still find the weak references alive.
    if (owner->_attachments) owner->_attachments->life.reset();
    delete owner;
}

std::weak_ptr<const void> ZYRBaseUnknown::GetLifeToken() const {
    const ZYRBaseUnknown* owner = GetImpl();
    if (owner->_references < 0) return {};
    auto& life = owner->GetAttachments().life;
    if (!life) life = std::make_shared<char>();
    return life;
}

ZYRBaseUnknown* ZYRBaseUnknown::GetExtension(const ZYRMetaClass& interface) {
    const ZYRDictionary::Implementation* row = ZYRDictionary::FindExtension(GetLateType(), interface);
    if (!row) row = ZYRDictionary::FindExtension(GetMetaObject(), interface);
    if (!row) return nullptr;

    auto& extensions = GetAttachments().extensions;
    for (const auto& extension : extensions) {
        // Compared by class and not by interface, so that an extension that serves two interfaces
        // is made once.
        if (extension.extensionClass == row->metaClass) return extension.object.get();
    }
    std::unique_ptr<ZYRBaseUnknown> created(row->create());
    created->_extended = this;
    return extensions.emplace_back(Attachments::Extension{row->metaClass, std::move(created)}).object.get();
}

ZYRBaseUnknown::Attachments& ZYRBaseUnknown::GetAttachments() const {
    if (!_attachments) _attachments = std::make_unique<Attachments>();
    return *_attachments;
}
