// What the frame asks of a human's features: their children in the tree, how they measure, whether the compass moves
// them, and what the context bar offers for them.

#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "core/Environment.h"
#include "frame/Menus.h"
#include "frame/ObjectInterfaces.h"
#include "human/plm/HanPLMServices.h"
#include "model/Navigation.h"

/// Hides the kinematic connections from the tree.
class ZYRIKinConnectionNavigateImpl : public ZYRINavigateObject {
    ZYR_COMPONENT(ZYRIKinConnectionNavigateImpl, ZYRINavigateObject);

    // The alias alone identifies the object; one without an alias interface gets an empty list,
    // not an error.
    std::vector<ZYRUnicodeString> GetIdentificators() override {
        const auto alias = Query<ZYRIAlias>(GetImpl());
        if (!alias) return {};
        return {alias->GetAlias()};
    }

    std::vector<Ref<ZYRBaseUnknown>> GetChildren() override {
        const auto root = Query<ZYRISpecObject>(GetImpl());
        HAN_REQUIRE(root, {});
        std::vector<Ref<ZYRBaseUnknown>> shown;
        for (ZYRISpecObject* child : root->GetChildren()) {
            // Subtypes of the connection set are hidden too. The other children keep their order,
            // and the filter looks at direct children only.
            if (!child->IsSubTypeOf(HumanFeatureType::kKinConnectionSet)) shown.emplace_back(child);
        }
        return shown;
    }
};
ZYR_REGISTER_EXTENSION(ZYRIKinConnectionNavigateImpl, ZYRINavigateObject, HumanFeatureType::kRoot);

// Gives the measure tools the same four answers whatever the object: an approximate, free-form
// surface. Nothing is read from the geometry, so the answers hold for both types it is registered
// on.
class ZYRMeasurableInContext_HumanBone_Impl : public ZYRIMeasurableInContext {
    ZYR_COMPONENT(ZYRMeasurableInContext_HumanBone_Impl, ZYRIMeasurableInContext);

    HRESULT GetTypeName(ZYRString& name) const override { return Answer(name, "ZYRIMeasurableSurface"); }
    HRESULT GetEntity(Entity& entity) const override { return Answer(entity, Entity::Surface); }
    HRESULT GetPrecision(Precision& precision) const override { return Answer(precision, Precision::Approximate); }
    HRESULT GetShape(Shape& shape) const override { return Answer(shape, Shape::Free); }

private:
    // Deduced parameter types let one helper serve the four different out-parameters. It
    // overwrites what the caller passed in and cannot fail.
    static HRESULT Answer(auto& answer, auto value) {
        answer = value;
        return S_OK;
    }
};
ZYR_REGISTER_EXTENSION(ZYRMeasurableInContext_HumanBone_Impl, ZYRIMeasurableInContext, HumanFeatureType::kPolyMesh,
                       HumanFeatureType::kRoot);

/// An attachment goes where its bone goes.
class ZYRHumanConnectionSelectMove3D : public ZYRISelectMove3D {
    ZYR_COMPONENT(ZYRHumanConnectionSelectMove3D, ZYRISelectMove3D);

    // The steps of a move are refused one by one, not just the selection, so a caller that starts
    // at another step cannot move the attachment either.
    HRESULT Select(ZYRPathElement*) override { return E_FAIL; }
    HRESULT GetPosition(ZYRMathTransformation&) override { return E_FAIL; }
    HRESULT BeginMove() override { return E_FAIL; }
    HRESULT Move(const ZYRMathTransformation&) override { return E_FAIL; }
    HRESULT EndMove() override { return E_FAIL; }
};
ZYR_REGISTER_EXTENSION(ZYRHumanConnectionSelectMove3D, ZYRISelectMove3D, HumanFeatureType::kAttachedPrd);

// Holds the defaults and the shared helpers for the classes below, which are registered one per
// feature type. A default answer says that the feature offers nothing: S_FALSE for the row,
// E_NOTIMPL for the menu. A class that overrides just one of the two keeps the default for the
// other.
class ZYRHumanObjectUIBase : public ZYRIHumanObjectUI {
public:
    HRESULT FillRow(ZYRCmdContainer*) override { return S_FALSE; }
    HRESULT FillMenu(ZYRCmdContainer*) override { return E_NOTIMPL; }

protected:
    // Reports success and leaves the container empty; only a null container is an error. This
    // differs from the default menu answer, which says that no menu is implemented.
    static HRESULT AddNothing(const ZYRCmdContainer* component) { return component ? S_OK : E_FAIL; }

    HRESULT AddMakeCurrentEntry(ZYRCmdContainer* component) {
        const auto feature = Query<ZYRISpecObject>(GetImpl());
        if (!component || !feature) return E_FAIL;
        // The entry is left out for the feature that is already in work in its container. With
        // postures A and B and A in work, A's row stays empty and B's gets the entry; both calls
        // return S_OK.
        if (feature != HanPLMServices::GetInWorkObject(feature->GetFeatContainer())) {
            component->AddChild(MakeRef<ZYRCmdStarter>("SetCurrentFeatureCSO_CtxBarId", "SetCurrentFeatureCSO"));
        }
        return S_OK;
    }
};

class ZYRHumanAnimationObjectUI : public ZYRHumanObjectUIBase {
    ZYR_COMPONENT(ZYRHumanAnimationObjectUI, ZYRIHumanObjectUI);

    // Making the animation current is its one offer in the row, and its menu succeeds with no
    // entry.
    HRESULT FillRow(ZYRCmdContainer* row) override { return AddMakeCurrentEntry(row); }
    HRESULT FillMenu(ZYRCmdContainer* menu) override { return AddNothing(menu); }
};
ZYR_REGISTER_EXTENSION(ZYRHumanAnimationObjectUI, ZYRIHumanObjectUI, HumanFeatureType::kAnimation);

// Answers as the animation does; it is a class of its own because the registration ties one class
// to one feature type.
class ZYRHumanPostureObjectUI : public ZYRHumanObjectUIBase {
    ZYR_COMPONENT(ZYRHumanPostureObjectUI, ZYRIHumanObjectUI);

    HRESULT FillRow(ZYRCmdContainer* row) override { return AddMakeCurrentEntry(row); }
    HRESULT FillMenu(ZYRCmdContainer* menu) override { return AddNothing(menu); }
};
ZYR_REGISTER_EXTENSION(ZYRHumanPostureObjectUI, ZYRIHumanObjectUI, HumanFeatureType::kPosture);

class ZYRHumanBoneObjectUI : public ZYRHumanObjectUIBase {
    ZYR_COMPONENT(ZYRHumanBoneObjectUI, ZYRIHumanObjectUI);

    // A bone has nothing to offer in either place, yet both calls succeed as long as they get a
    // container.
    HRESULT FillRow(ZYRCmdContainer* row) override { return AddNothing(row); }
    HRESULT FillMenu(ZYRCmdContainer* menu) override { return AddNothing(menu); }
};
ZYR_REGISTER_EXTENSION(ZYRHumanBoneObjectUI, ZYRIHumanObjectUI, HumanFeatureType::kBone);

class ZYRHumanRootObjectUI : public ZYRHumanObjectUIBase {
    ZYR_COMPONENT(ZYRHumanRootObjectUI, ZYRIHumanObjectUI);

    // The root refuses the row outright, even with a valid container. Its menu answer is the
    // inherited E_NOTIMPL.
    HRESULT FillRow(ZYRCmdContainer*) override { return E_FAIL; }
};
ZYR_REGISTER_EXTENSION(ZYRHumanRootObjectUI, ZYRIHumanObjectUI, HumanFeatureType::kRoot);

/// Lets the one selected feature fill the context bar.
class ZYRVendraHumanCoreCtxBar : public ZYRAdapterAfrCtxBar {
    ZYR_COMPONENT(ZYRVendraHumanCoreCtxBar, ZYRAdapterAfrCtxBar);

    HRESULT FillRow(std::string_view) override {
        // The two ways of adding nothing stay distinct: E_NOTIMPL when the switch is off, S_FALSE
        // when it is on but no single feature can fill the row.
        if (!IsSwitchSet("ZYRHumanAfrCtxBar")) return E_NOTIMPL;
        const Ref<ZYRIHumanObjectUI> objectUI = GetSelectedObjectUI();
        return objectUI ? objectUI->FillRow(GetComponent(ZYRAfrContextBar::kRow)) : S_FALSE;
    }

    HRESULT FillMenu(std::string_view) override {
        // Unlike the row, a switch that is off and a selection that does not fit give the same
        // E_NOTIMPL. The menu has its own switch, so either part can be on without the other.
        const Ref<ZYRIHumanObjectUI> objectUI = IsSwitchSet("ZYRHumanAfrCtxMenu") ? GetSelectedObjectUI() : nullptr;
        return objectUI ? objectUI->FillMenu(GetComponent(ZYRAfrContextBar::kMenu)) : E_NOTIMPL;
    }

private:
    static Ref<ZYRIHumanObjectUI> GetSelectedObjectUI() {
        const SpecObjectArray selected = GetSelectedFeatures();
        // Exactly one feature must be selected: none or two give null, and so does a single
        // feature whose type has no ZYRIHumanObjectUI. The size test also guards front() against
        // an empty list.
        return selected.size() == 1 ? Query<ZYRIHumanObjectUI>(selected.front()) : nullptr;
    }
};
ZYR_REGISTER_IMPLEMENTATION(ZYRVendraHumanCoreCtxBar, ZYRIAfrCtxBar);

// Adds no behavior of its own: it lets the same bar be registered under a workbench's name. The
// class after it does so for another workbench, so a change in the base reaches both.
class ZYRHumanAnimationWkbAfrCtxBar : public ZYRVendraHumanCoreCtxBar {
    ZYR_COMPONENT(ZYRHumanAnimationWkbAfrCtxBar, ZYRVendraHumanCoreCtxBar);
};
ZYR_REGISTER_EXTENSION(ZYRHumanAnimationWkbAfrCtxBar, ZYRIAfrCtxBar, "ZYRHumanAnimationWorkbench_AfrCtxBar");

class ZYRHumanFXWorkbenchAfrCtxBar : public ZYRVendraHumanCoreCtxBar {
    ZYR_COMPONENT(ZYRHumanFXWorkbenchAfrCtxBar, ZYRVendraHumanCoreCtxBar);
};
ZYR_REGISTER_EXTENSION(ZYRHumanFXWorkbenchAfrCtxBar, ZYRIAfrCtxBar, "ZYRHumanFXWorkbench_AfrCtxBar");
