/*
 * Keeps the tree of representations and works out its boxes. AddChild makes a group the one parent
 * of a child, while AddSharedChild lists it without touching its parent link, so it can hang in
 * several groups. Boxes are gathered from the children upwards, with each group applying its
 * matrix.
 */
#include "scene/ZYRRep.h"

bool ZYRRep::IsInside(const ZYRRep* ancestor) const {
    // A representation counts as inside itself, by which CanAdopt refuses a group as its own
    // child.
    for (const ZYRRep* rep = this; rep; rep = rep->_parent) {
        if (rep == ancestor) return true;
    }
    return false;
}

ZYRBaseUnknown* ZYRRep::GetModelObject() const {
    return _modelObject;
}

void ZYRRep::SetModelObject(ZYRBaseUnknown* object) {
    _modelObject = object;
}

ZYR3DBoundingSphere ZYR3DRep::GetBoundingElement() const {
    const ZYRMathBox box = GetBoundingBox();
    return {box.Center(), box.Radius()};
}

ZYR3DBagRep::~ZYR3DBagRep() {
    Empty();
}

bool ZYR3DBagRep::CanAdopt(const ZYR3DRep* rep) const {
    return rep && !IsInside(rep) &&
           std::ranges::none_of(_children, [rep](const Ref<ZYR3DRep>& child) { return child.Get() == rep; });
}

void ZYR3DBagRep::AddChild(Ref<ZYR3DRep> child) {
    if (!CanAdopt(child)) return;
    // `child` holds a reference of its own, so leaving the old parent does not destroy it.
    if (child->_parent) child->_parent->RemoveChild(child);
    child->_parent = this;
    _children.push_back(std::move(child));
}

void ZYR3DBagRep::AddSharedChild(Ref<ZYR3DRep> rep) {
    if (CanAdopt(rep)) _children.push_back(std::move(rep));
}

void ZYR3DBagRep::RemoveChild(ZYR3DRep* child) {
    // A shared child keeps its parent link, which belongs to another group.
    if (child && child->_parent == this) child->_parent = nullptr;
    std::erase_if(_children, [child](const Ref<ZYR3DRep>& present) { return present.Get() == child; });
}

void ZYR3DBagRep::Empty() {
    // The list is already empty while the links are cut; the children are released after the loop.
    for (const Ref<ZYR3DRep>& child : std::exchange(_children, {})) {
        if (child->_parent == this) child->_parent = nullptr;
    }
}

ZYRMathBox ZYR3DBagRep::GetContentBox() const {
    ZYRMathBox box;
    for (const Ref<ZYR3DRep>& child : _children) {
        // Hidden children add nothing, so hiding one can shrink the boxes of the groups above.
        if (!child->IsHidden()) box.Extend(child->GetBoundingBox());
    }
    return box;
}

ZYRMathBox ZYR3DBagRep::GetBoundingBox() const {
    return _matrix * GetContentBox();
}

void ZYR3DBagRep::Accept(ZYRRepVisitor& visitor) {
    visitor.Visit(*this);
}

void Vis3DFixedSizeNodeGroupRep::Accept(ZYRRepVisitor& visitor) {
    visitor.Visit(*this);
}
