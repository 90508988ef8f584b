/*
 * Connects an editor's selections and document with its 3D viewer. Picks go in through
 * GetPathElement, which turns a picked representation into a path, and on to the editor, which is
 * asked to select, preselect or edit. Changes come back as notifications: Apply finds the
 * representations of the paths and switches their highlighting, and the compass gets a new target.
 * Changes to the document redraw the view. Paths that do not contain the document's root are left
 * out of highlighting and framing.
 */
#include "frame/DocumentScene.h"

#include <algorithm>

#include "core/Catalogues.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "frame/ObjectInterfaces.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRI3DGeoVisu.h"
#include "scene/ZYRViewer.h"

namespace {

/// Moves a product. The undo step is opened by the first motion, so that a mere click on the compass leaves none.
class ProductTarget : public ZYRCompassTarget {
public:
    explicit ProductTarget(ZYRIPLMNavOccurrence& product) : _product(&product) {}

    ZYRMathTransformation GetPlacement() const override { return _product->GetAbsPosition(); }
    // Readies the flag for a new drag: its first SetPlacement opens the undo step, and the later
    // ones only move the product.
    void BeginMove() override { _stepOpen = false; }
    bool RefusesMove() override { return _product->RefusesChange(); }
    void SetPlacement(const ZYRMathTransformation& placement) override {
        if (!std::exchange(_stepOpen, true)) {
            OpenUndoStep("CompassMove",
                         ZYRMsgCatalog::BuildMessage("ZYRFrame", "Move.UndoTitle", {_product->GetAlias()}));
        }
        _product->SetAbsPosition(placement);
    }
    void EndMove() override {}

private:
    Ref<ZYRIPLMNavOccurrence> _product;
    bool _stepOpen = false;
};

/// Leaves the move to the object.
class DelegatedTarget : public ZYRCompassTarget {
public:
    explicit DelegatedTarget(ZYRISelectMove3D& mover) : _mover(&mover) {}

    ZYRMathTransformation GetPlacement() const override {
        ZYRMathTransformation position;
        _mover->GetPosition(position);
        return position;
    }
    void BeginMove() override { _mover->BeginMove(); }
    void SetPlacement(const ZYRMathTransformation& placement) override { _mover->Move(placement); }
    void EndMove() override { _mover->EndMove(); }

private:
    Ref<ZYRISelectMove3D> _mover;
};

// Gives null, and so a compass without a target, unless exactly one path is selected. A product
// needs a father, which rules out the root; another object must offer ZYRILPSelectableForMove.
std::shared_ptr<ZYRCompassTarget> MakeCompassTarget(const ZYRPathList& selection) {
    if (selection.size() != 1) return nullptr;
    ZYRBaseUnknown* object = selection.front()->GetLeaf();
    auto* product = Cast<ZYRIPLMNavOccurrence>(object);
    if (product ? !product->GetFather() : !Query<ZYRILPSelectableForMove>(object)) return nullptr;

    if (const Ref<ZYRISelectMove3D> mover = Query<ZYRISelectMove3D>(object)) {
        // An object with a mover of its own is moved by that alone. When the mover refuses the
        // selection there is no target, even for a product that ProductTarget could move.
        return SUCCEEDED(mover->Select(selection.front())) ? std::make_shared<DelegatedTarget>(*mover) : nullptr;
    }
    return product ? std::make_shared<ProductTarget>(*product) : nullptr;
}

/// Whether a child of the root product is the floor: all of it lies at or below z = 0.
bool IsGround(const ZYR3DRep& rep) {
    // Lets a floor stand slightly proud of z = 0: a top at 0.3 still counts as ground, one at 0.5
    // does not.
    constexpr double kTolerance = 0.5;
    return rep.GetBoundingBox().high.z < kTolerance;
}

void CollectRepsOf(const std::vector<ZYRBaseUnknown*>& objects, const ZYR3DBagRep& bag,
                   std::vector<Ref<ZYRRep>>& reps) {
    for (ZYR3DRep* child : bag.GetChildren()) {
        if (std::ranges::count(objects, child->GetModelObject()) > 0) {
            // The search does not go below a match, so an object inside another listed one adds no
            // representation of its own.
            reps.emplace_back(child);
        } else if (const auto* childBag = Cast<ZYR3DBagRep>(child)) {
            CollectRepsOf(objects, *childBag, reps);
        }
    }
}

// The event must carry a ZYRPickNotification, as those of the viewer's click and hover handlers
// do; the result of the cast is dereferenced.
const ZYRPickNotification& PickOf(const ZYRCallbackEvent& event) {
    return *Cast<ZYRPickNotification>(event.notification);
}

}  // namespace

// The root of the editor's document must already offer ZYRI3DGeoVisu, and its representation must
// be a bag. The handlers below use `this`, so their subscriptions are kept in `_subscriptions`.
DocumentScene::DocumentScene(ZYRFrmEditor& editor)
    : _editor(editor),
      _root(Cast<ZYR3DBagRep>(Query<ZYRI3DGeoVisu>(editor.GetDocument()->GetRoot())->GetRep())),
      _compass(MakeRef<ZYR3DCompass>()),
      _highlight{&ZYRRep::SetHighlightMode, {}},
      _prehighlight{&ZYRRep::SetPrehighlightMode, {}} {
    ZYRViewer& viewer = Viewer();
    viewer.AddRep(_root);
    _compass->SetViewpoint(viewer.GetMain3DViewpoint());

    _subscriptions += Subscribe(&viewer, ZYRViewer::VIEWER_CLICKED(), this, &DocumentScene::OnClick);
    _subscriptions += Subscribe(&viewer, ZYRViewer::VIEWER_DOUBLE_CLICKED(), this, &DocumentScene::OnDoubleClick);
    _subscriptions += Subscribe(&viewer, ZYRViewer::VIEWER_HOVER_CHANGED(), this, &DocumentScene::OnHover);

    _subscriptions += Subscribe(editor.GetCSO(), ZYRCSOChangeNotification::ClassName(), [this] {
        // This selection drives both the highlighting and the compass; the HSO below adds to the
        // highlighting only.
        ShowSelection();
        _compass->SetTarget(MakeCompassTarget(_editor.GetCSO()->GetElements()));
    });
    _subscriptions += Subscribe(editor.GetHSO(), ZYRXSO::SO_NOTIFICATION(), this, &DocumentScene::ShowSelection);
    _subscriptions += Subscribe(editor.GetPSO(), ZYRXSO::SO_NOTIFICATION(),
                                [this] { Apply(_prehighlight, _editor.GetPSO()->GetElements()); });

    // Connected before the redraw on MOVED below: with handlers called in order of connection, the
    // compass has followed by the time the view is drawn.
    _subscriptions += Subscribe(editor.GetDocument(), ZYRIMovable::MOVED(), [this] { _compass->FollowTarget(); });
    for (const ZYREventName change : {ZYRIMovable::MOVED(), ModelObject::CHILDREN_CHANGED(), ModelObject::MODIFIED()}) {
        _subscriptions += Subscribe(editor.GetDocument(), change, [this] { Viewer().Draw(); });
    }
}

DocumentScene::~DocumentScene() = default;

ZYRViewer& DocumentScene::Viewer() const {
    return *_editor.GetWindow()->GetViewer();
}

Ref<ZYRPathElement> DocumentScene::GetPathElement(const ZYRPickPath& pick) const {
    // Only a direct child of the root can be the floor. A flat part deeper in the tree stays
    // pickable, while a pick on the floor counts as a pick on nothing.
    const auto isGround = [this](const ZYR3DRep* rep) { return rep->GetParent() == _root && IsGround(*rep); };
    if (std::ranges::any_of(pick.GetReps(), isGround)) return nullptr;

    const std::vector<ZYRBaseUnknown*> objects = pick.GetModelObjects();
    auto* object = objects.empty() ? nullptr : Cast<ModelObject>(objects.back());
    auto* product = object ? object->FindEnclosing<ZYRIPLMNavOccurrence>() : nullptr;
    if (!product) return nullptr;
    // Within the UI-active object the picked object itself is meant; elsewhere the pick stands for
    // the whole enclosing product.
    return _editor.GetUIActiveObject()->Contains(product) ? object->GetPath() : product->GetPath();
}

/// Around the representations of `objects` under `bag`, in the scene; `above` places the bag's parent frame.
static void ExtendByRepsOf(const std::vector<ZYRBaseUnknown*>& objects, const ZYR3DBagRep& bag,
                           const ZYRMathTransformation& above, ZYRMathBox& box) {
    // Frames are multiplied on the way down, because a child's box is taken in the frame of its
    // bag. With the root shifted by 5 in x and a bag in it by 10, a box from 0 to 1 lands at 15 to
    // 16.
    const ZYRMathTransformation placement = above * bag.GetMatrix();
    for (ZYR3DRep* child : bag.GetChildren()) {
        // Skips everything below a hidden representation too, so that nothing unseen widens the
        // box.
        if (child->IsHidden()) continue;
        if (std::ranges::count(objects, child->GetModelObject()) > 0) {
            box.Extend(placement * child->GetBoundingBox());
        } else if (const auto* childBag = Cast<ZYR3DBagRep>(child)) {
            ExtendByRepsOf(objects, *childBag, placement, box);
        }
    }
}

void DocumentScene::Reframe(int milliseconds) {
    std::vector<ZYRBaseUnknown*> selected;
    for (const ZYRPathElement* path : _editor.GetCSO()->GetElements()) {
        if (path->Contains(_editor.GetDocument()->GetRoot())) selected.push_back(path->GetLeaf());
    }
    ZYRMathBox box;
    if (!selected.empty()) ExtendByRepsOf(selected, *_root, ZYRMathTransformation(), box);
    // The box is also empty when all that is selected is hidden or has no representation; the
    // whole scene is framed then.
    if (!box.IsEmpty()) return Viewer().Frame(box, milliseconds);

    std::vector<Ref<ZYR3DRep>> ground = _root->GetChildren();
    // Keeps only the floors now visible. They are hidden while the viewer frames the rest, so that
    // a wide floor does not shrink the products, and one that was hidden before is not shown by
    // the last loop.
    std::erase_if(ground, [](const ZYR3DRep* rep) { return rep->IsHidden() || !IsGround(*rep); });
    for (ZYR3DRep* rep : ground) rep->SetShowMode(ShowMode::Hidden);
    Viewer().Reframe(milliseconds);
    for (ZYR3DRep* rep : ground) rep->SetShowMode(ShowMode::Shown);
}

void DocumentScene::OnClick(const ZYRCallbackEvent& event) {
    // A pick on nothing passes a null path on to the editor, together with the state of the
    // control key.
    _editor.Select(GetPathElement(PickOf(event).GetPickPath()), PickOf(event).GetModifiers().control);
}

void DocumentScene::OnDoubleClick(const ZYRCallbackEvent& event) {
    // Plain products are made active from the tree only: in the view, a slip would close the user's panels.
    const Ref<ZYRPathElement> picked = GetPathElement(PickOf(event).GetPickPath());
    const Ref<ZYRIPLMNavOccurrence> product = picked ? picked->FindElement<ZYRIPLMNavOccurrence>() : nullptr;
    if (FindEditInterface(product)) _editor.Edit(*product->GetPath());
}

void DocumentScene::OnHover(const ZYRCallbackEvent& event) {
    _editor.Preselect(GetPathElement(PickOf(event).GetPickPath()));
}

void DocumentScene::ShowSelection() {
    // Both selections share one look, so a change in either must gather both; applying the HSO
    // alone would switch off the highlighting of what is selected.
    ZYRPathList paths = _editor.GetCSO()->GetElements();
    for (ZYRPathElement* path : _editor.GetHSO()->GetElements()) paths.emplace_back(path);
    Apply(_highlight, paths);
}

void DocumentScene::Apply(Look& look, const ZYRPathList& paths) {
    // A path that does not start at the root is a command's own, and that command shows it.
    std::vector<ZYRBaseUnknown*> objects;
    for (const ZYRPathElement* path : paths) {
        if (path->Contains(_editor.GetDocument()->GetRoot())) objects.push_back(path->GetLeaf());
    }
    std::vector<Ref<ZYRRep>> reps;
    if (!objects.empty()) CollectRepsOf(objects, *_root, reps);
    // Hovering from one face to another of the same object ends here, without a redraw.
    if (reps == look.reps) return;

    // The old ones go off before the new ones come on, since a representation may be in both
    // lists. From A, B to B, C, B is switched off and on again; in the reverse order it would end
    // up dark.
    for (ZYRRep* rep : std::exchange(look.reps, reps)) (rep->*look.set)(false);
    for (ZYRRep* rep : reps) (rep->*look.set)(true);
    Viewer().Draw();
}
