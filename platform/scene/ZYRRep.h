// The scene graph: representations, and the bags that place them. Changing one draws nothing: ask the viewer to Draw.
//
// Surfaces (scene/MeshRep.h) hide each other as solids do. Markers (scene/Markers.h: lines and cubes) are drawn over
// all surfaces and win the pick against them.
#pragma once

#include <optional>
#include <vector>

#include "core/Component.h"
#include "math/Geometry.h"
#include "scene/ZYRColorRGBA.h"

class ZYR3DBagRep;
class ZYRManipulator;
class ZYRRepVisitor;

enum class LineStyle { Solid = 1, Dotted = 2, Dashed = 5 };
/// An invisible representation is not drawn, yet it is picked and takes room as a shown one does.
enum class ShowMode { Shown = 0, Hidden = 1, Invisible = 2 };
enum class PickMode { Pickable = 0, NotPickable = 1 };
/// Whether a bag's colour only serves the descendants that have none, or replaces theirs.
enum class Inheritance { WhereUnset = 0, ForceColor = 0x1004 };

struct ZYRGraphicAttributeSet {
    static constexpr int kMaxThickness = 8;
    static constexpr int kDefaultPriority = 4;

    /// Without one, that of the nearest ancestor that has one.
    std::optional<ZYRColorRGBA> color;
    /// False also covers the descendants.
    bool pickable = true;
    /// Drawn in the selection colour, with the descendants.
    bool selected = false;
    /// Among markers, a higher one is drawn later and wins the pick. Descendants have at least their bag's.
    int priority = kDefaultPriority;
    /// Of lines, in pixels. A value outside 1..kMaxThickness draws as 1.
    int thickness = 1;
    LineStyle lineStyle = LineStyle::Solid;
};

struct ZYR3DBoundingSphere {
    ZYRMathPoint center;
    double radius = 0;
};

/// A node of the scene graph. Its show, pick and highlight modes cover its descendants.
class ZYRRep : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRRep, ZYRBaseUnknown);

    int GetRepId() const { return _id; }
    void SetRepId(int id) { _id = id; }

    /// The bag that has it as a child, or null.
    ZYR3DBagRep* GetParent() const { return _parent; }
    /// Whether `ancestor` is this representation or lies above it.
    bool IsInside(const ZYRRep* ancestor) const;

    const ZYRGraphicAttributeSet& GetGraphicAttributeSet() const { return _attributes; }
    void SetGraphicAttributeSet(const ZYRGraphicAttributeSet& attributes) { _attributes = attributes; }
    void SetColorRGBA(ZYRColorRGBA color) { _attributes.color = color; }
    Inheritance GetInheritanceMode() const { return _inheritance; }
    void SetInheritanceMode(Inheritance mode) { _inheritance = mode; }

    bool IsHidden() const { return _showMode == ShowMode::Hidden; }
    bool IsInvisible() const { return _showMode == ShowMode::Invisible; }
    void SetShowMode(ShowMode mode) { _showMode = mode; }
    bool IsPickable() const { return _attributes.pickable; }
    void SetPickMode(PickMode mode) { _attributes.pickable = mode == PickMode::Pickable; }

    /// The look of a selected element.
    bool IsHighlighted() const { return _highlighted; }
    void SetHighlightMode(bool on) { _highlighted = on; }
    /// The look of an element under the pointer.
    bool IsPrehighlighted() const { return _prehighlighted; }
    void SetPrehighlightMode(bool on) { _prehighlighted = on; }
    /// The greyed look of an element that cannot be used.
    bool IsLowlighted() const { return _lowlighted; }
    void SetLowlightMode(bool on) { _lowlighted = on; }

    /// Drawn for the work in the views only, as the skeleton display is: pictures of the scene itself (panoramas)
    /// leave it out, with its descendants.
    bool IsWorkAid() const { return _workAid; }
    void SetWorkAid(bool aid) { _workAid = aid; }

    /// What it shows, held weakly: a pick reports it (ZYRPickPath::GetModelObjects).
    ZYRBaseUnknown* GetModelObject() const;
    void SetModelObject(ZYRBaseUnknown* object);

    /// The manipulator that was last associated with it, or null.
    ZYRManipulator* GetManipulator() const { return _manipulator; }

protected:
    ZYRRep() = default;

private:
    friend class ZYR3DBagRep;
    friend class ZYRManipulator;

    int _id = 0;
    ZYR3DBagRep* _parent = nullptr;
    ZYRManipulator* _manipulator = nullptr;
    WeakRef<ZYRBaseUnknown> _modelObject;
    ZYRGraphicAttributeSet _attributes;
    Inheritance _inheritance = Inheritance::WhereUnset;
    ShowMode _showMode = ShowMode::Shown;
    bool _highlighted = false;
    bool _prehighlighted = false;
    bool _lowlighted = false;
    bool _workAid = false;
};

/// A representation with geometry. Its bounds always follow that geometry: nobody has to state them.
class ZYR3DRep : public ZYRRep {
    ZYR_COMPONENT(ZYR3DRep, ZYRRep);

    /// Around all that it shows, in its parent's frame: a bag's own matrix is applied.
    virtual ZYRMathBox GetBoundingBox() const = 0;
    /// The sphere through that box's corners.
    ZYR3DBoundingSphere GetBoundingElement() const;

    virtual void Accept(ZYRRepVisitor& visitor) = 0;
};

/// Children under one placement.
class ZYR3DBagRep : public ZYR3DRep {
    ZYR_COMPONENT(ZYR3DBagRep, ZYR3DRep);

    static Ref<ZYR3DBagRep> CreateRep() { return MakeRef<ZYR3DBagRep>(); }
    ~ZYR3DBagRep() override;

    /// Takes `child` out of its former parent. Null, a present child and an ancestor are ignored.
    void AddChild(Ref<ZYR3DRep> child);
    /// Shows `rep` here too, and leaves its parent as it is: how a second view or a picture borrows a scene.
    void AddSharedChild(Ref<ZYR3DRep> rep);
    void RemoveChild(ZYR3DRep* child);
    /// Detaches every child; those that are held elsewhere live on, unchanged.
    void Empty();
    const std::vector<Ref<ZYR3DRep>>& GetChildren() const { return _children; }

    const ZYRMathTransformation& GetMatrix() const { return _matrix; }
    void SetMatrix(const ZYRMathTransformation& matrix) { _matrix = matrix; }

    /// Around the children that are not hidden, in the bag's own frame.
    ZYRMathBox GetContentBox() const;
    ZYRMathBox GetBoundingBox() const override;
    void Accept(ZYRRepVisitor& visitor) override;

private:
    bool CanAdopt(const ZYR3DRep* rep) const;

    std::vector<Ref<ZYR3DRep>> _children;
    ZYRMathTransformation _matrix;
};

/// A bag whose content keeps its size on the screen, scaled about the content's centre.
class Vis3DFixedSizeNodeGroupRep : public ZYR3DBagRep {
    ZYR_COMPONENT(Vis3DFixedSizeNodeGroupRep, ZYR3DBagRep);

    static Ref<Vis3DFixedSizeNodeGroupRep> CreateRep() { return MakeRef<Vis3DFixedSizeNodeGroupRep>(); }

    /// How many millimetres of the screen one unit of the content takes.
    float GetFixedSize() const { return _fixedSize; }
    void SetFixedSize(float size) { _fixedSize = size; }

    void Accept(ZYRRepVisitor& visitor) override;

private:
    float _fixedSize = 1;
};

class VisPrimitiveGroupRep;
class ZYR3DCuboidRep;
class ZYR3DCustomRep;

/// Tells the kinds of representation apart. It goes down into a bag's children by itself, if it wants to.
class ZYRRepVisitor {
public:
    virtual void Visit(ZYR3DBagRep& bag) = 0;
    virtual void Visit(Vis3DFixedSizeNodeGroupRep& group) = 0;
    virtual void Visit(VisPrimitiveGroupRep& mesh) = 0;
    virtual void Visit(ZYR3DCustomRep& lines) = 0;
    virtual void Visit(ZYR3DCuboidRep& cuboid) = 0;

protected:
    ~ZYRRepVisitor() = default;
};
