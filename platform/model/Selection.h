// Sets of paths: the editor's selection, highlight and preselection. They keep the order of addition, compare paths by
// content and ignore duplicates.
#pragma once

#include <vector>

#include "core/Callbacks.h"
#include "model/PathElement.h"

using ZYRPathList = std::vector<Ref<ZYRPathElement>>;

/// Whether a change is announced at once, or together with the next one that is, or by DispatchChange.
enum class Notify { Later = 0, Now = 1 };

/// A set that tells nobody of its changes.
class ZYRSO : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSO, ZYRBaseUnknown);

    /// A copy, so the set may change during a walk.
    ZYRPathList GetElements() const { return _elements; }
    std::size_t GetSize() const { return _elements.size(); }
    bool IsEmpty() const { return _elements.empty(); }
    bool IsMember(const ZYRPathElement* path) const;
    /// The first path that holds the object, or null.
    ZYRPathElement* FindElementHolding(const ZYRBaseUnknown* object) const;

    void AddElement(ZYRPathElement* path, Notify notify = Notify::Now);
    void RemoveElement(const ZYRPathElement* path, Notify notify = Notify::Now);
    void RemoveElementsHolding(const ZYRBaseUnknown* object, Notify notify = Notify::Now);
    void Empty(Notify notify = Notify::Now);

    /// Announces what was removed and added since the last announcement, if anything was.
    void DispatchChange();

protected:
    virtual void Announce(ZYRPathList /*removed*/, ZYRPathList /*added*/) {}

private:
    void RemoveIf(const std::function<bool(const ZYRPathElement&)>& matches, Notify notify);

    ZYRPathList _elements;
    ZYRPathList _removed;
    ZYRPathList _added;
};

/// Published by the selection under its class name. A path in both lists was removed first, and is in the set.
class ZYRCSOChangeNotification : public ZYRNotification {
    ZYR_COMPONENT(ZYRCSOChangeNotification, ZYRNotification);

    ZYRPathList removed;
    ZYRPathList added;
};

/// The current selection.
class ZYRCSO : public ZYRSO {
    ZYR_COMPONENT(ZYRCSO, ZYRSO);

private:
    void Announce(ZYRPathList removed, ZYRPathList added) override;
};

class ZYRAddElements : public ZYRNotification {
    ZYR_COMPONENT(ZYRAddElements, ZYRNotification);

    ZYRPathList elements;
};

class ZYRRemoveElements : public ZYRNotification {
    ZYR_COMPONENT(ZYRRemoveElements, ZYRNotification);

    ZYRPathList elements;
};

/// A set that announces its removals and its additions apart, in this order.
class ZYRXSO : public ZYRSO {
    ZYR_COMPONENT(ZYRXSO, ZYRSO);

    /// Carries a ZYRRemoveElements or a ZYRAddElements.
    static constexpr ZYREventName SO_NOTIFICATION() { return "SO_NOTIFICATION"; }

private:
    void Announce(ZYRPathList removed, ZYRPathList added) override;
};

/// What is shown highlighted.
class ZYRHSO : public ZYRXSO {
    ZYR_COMPONENT(ZYRHSO, ZYRXSO);
};

/// What lies under the pointer.
class ZYRPSO : public ZYRXSO {
    ZYR_COMPONENT(ZYRPSO, ZYRXSO);
};

/// What commands put up for the user to handle, besides the document's own objects.
class ZYRISO : public ZYRXSO {
    ZYR_COMPONENT(ZYRISO, ZYRXSO);
};
