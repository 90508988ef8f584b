// Gives every product occurrence its representation: a bag at the occurrence's position that holds the product's own
// shape and the representations of its children, and that follows the model from then on.
#include "core/Dictionary.h"
#include "model/Product.h"
#include "scene/HanVisuServices.h"
#include "scene/MeshRep.h"
#include "scene/ZYRI3DGeoVisu.h"

namespace {

Ref<ZYR3DRep> MakeMeshRep(const ProductMesh& mesh) {
    ZYRMeshData data;
    data.positions = mesh.positions;
    data.normals = mesh.normals;
    data.indices = mesh.indices;
    ZYRGraphicMaterial material;
    material.color = ZYRColorRGBA::FromInts(mesh.rgb >> 16 & 0xFF, mesh.rgb >> 8 & 0xFF, mesh.rgb & 0xFF);
    return VisPrimitiveGroupRep::CreateRep(std::move(data), std::move(material));
}

class OccurrenceVisu : public ZYRI3DGeoVisu {
    ZYR_COMPONENT(OccurrenceVisu, ZYRBaseUnknown);

    ZYR3DRep* GetRep() override {
        if (!_bag) Build();
        return _bag;
    }

private:
    ZYRIPLMNavOccurrence& Occurrence() { return *Cast<ZYRIPLMNavOccurrence>(GetImpl()); }

    void Build() {
        ZYRIPLMNavOccurrence& occurrence = Occurrence();
        _bag = ZYR3DBagRep::CreateRep();
        _bag->SetModelObject(&occurrence);
        for (const ProductMesh& mesh : occurrence.GetReference()->GetShape()) _bag->AddChild(MakeMeshRep(mesh));
        Place();
        ShowOrHide();
        ShowChildren();
        _subscriptions += Subscribe(&occurrence, ZYRIMovable::MOVED(), this, &Self::Place);
        _subscriptions += Subscribe(&occurrence, ModelObject::MODIFIED(), this, &Self::OnModified);
        _subscriptions += Subscribe(&occurrence, ModelObject::CHILDREN_CHANGED(), this, &Self::ShowChildren);
    }

    void Place() { _bag->SetMatrix(Occurrence().GetPosition()); }

    /// Hidden, the bag takes its children along: nothing under it is drawn or picked.
    void ShowOrHide() { _bag->SetShowMode(Occurrence().IsShown() ? ShowMode::Shown : ShowMode::Hidden); }

    void OnModified(const ZYRCallbackEvent& event) {
        const auto* change = Cast<ZYRAttrValNotification>(event.notification);
        if (!change || change->GetAttrName() != ZYRIPLMNavOccurrence::kShownAttribute) return;
        ShowOrHide();
        HanVisuServices::ViewerDraw();
    }

    void ShowChildren() {
        for (ZYR3DRep* rep : std::exchange(_childReps, {})) _bag->RemoveChild(rep);
        _childSubscriptions.Reset();
        for (ModelObject* child : Occurrence().GetChildObjects()) {
            const Ref<ZYRI3DGeoVisu> visu = Query<ZYRI3DGeoVisu>(child);
            if (!visu) continue;
            if (ZYR3DRep* rep = visu->GetRep()) _bag->AddChild(_childReps.emplace_back(rep));
            _childSubscriptions += Subscribe(child, ModelObject::MODIFIED(), this, &Self::OnChildModified);
        }
    }

    void OnChildModified(const ZYRCallbackEvent& event) {
        if (Cast<ZYRModify>(event.notification)->RepWillDie()) ShowChildren();
    }

    Ref<ZYR3DBagRep> _bag;
    std::vector<Ref<ZYR3DRep>> _childReps;
    Subscriptions _subscriptions;
    Subscriptions _childSubscriptions;
};

}  // namespace

ZYR_REGISTER_EXTENSION(OccurrenceVisu, ZYRI3DGeoVisu, ZYRIPLMNavOccurrence::ClassName());
