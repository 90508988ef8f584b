// The commands that store the human's pose in a posture feature, and that reorder and duplicate such features.

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "core/Dictionary.h"
#include "edition/HanFeatureCmd.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanNotifications.h"
#include "human/runtime/RTHuman.h"

namespace {

namespace Type = HumanFeatureType;

ZYRUnicodeString UndoTitle(const char* key, const char* defaultTitle, const char* catalogue = "ZYRVivoExpHumanUI") {
    return ZYRMsgCatalog::BuildMessage(catalogue, key, {}, defaultTitle);
}

// Here object is the posture and related its father, as ZYRHumanPostureCreationCmd sets them.
HRESULT RefreshPostureFather(ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType type) {
    HAN_TRACE("%s", NameOf(type));
    const HumanData* data = undo.GetHumanData();
    HAN_REQUIRE(data && data->valid && undo.object && undo.related, E_FAIL);
    // Redo brings the posture back, so its father is told of a creation; undo takes it away, so
    // its father is told of a deletion.
    if (type == EGlobalUndoType::Redo) {
        DispatchCallbacks(undo.related, ZYRHumanFeatureCreated(undo.object));
    } else {
        DispatchCallbacks(undo.related, ZYRHumanFeatureDeleted(undo.object));
    }
    return S_OK;
}

/// The thumbnail follows the restored posture; the human keeps the pose that it has.
HRESULT RefreshPosture(ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType type) {
    HAN_TRACE("%s", NameOf(type));
    HumanData* data = undo.GetHumanData();
    const auto feature = Query<ZYRISpecObject>(undo.object);
    const auto occurrence = Query<ZYRIPLMNavOccurrence>(undo.related);
    HAN_REQUIRE(data && data->is_reference && data->valid && feature && occurrence, E_FAIL);

    // The thumbnail is drawn from the human, so the human has to take on the restored posture for
    // a moment. Its own pose is saved here and put back afterwards; without that, an undo would
    // also move the human.
    const SkeletonState pose = data->skeleton->GetState();
    HanPLMServices::UpdateRTHumanFromPostureFeature(data, feature, {.constraints = false});
    HanUIServices::UpdatePostureThumbnailFromRTHuman(occurrence, feature);
    data->skeleton->SetState(pose);
    // The skin is brought in line with the skeleton only after the saved pose is back.
    data->human->UpdateSkinningVisu();
    return S_OK;
}

// Here object is the set that holds the features, and the same notification serves undo and redo.
HRESULT RefreshSet(ZYRHumanCustomGlobalUndo& undo, EGlobalUndoType type) {
    HAN_TRACE("%s", NameOf(type));
    HAN_REQUIRE(undo.object, E_FAIL);
    DispatchCallbacks(undo.object, ZYRHumanFeatureVisuModified());
    return S_OK;
}

/// Works from the pose of the human in the argument "PLMNavOccurrence", or else of the current one.
class HanPostureCmd : public HanFeatureCmd {
protected:
    // The base constructor has already requested activation by the time the human is looked up.
    // When the occurrence or its data is missing, the request for destruction makes Activate
    // return before Run, so the Run methods use _data without a null check. Only a missing
    // occurrence is reported to the user.
    HanPostureCmd(const ZYRString& name, std::string_view targetArgument)
        : HanFeatureCmd(name, targetArgument),
          _occurrence(Query<ZYRIPLMNavOccurrence>(ZYRAfrGetArguments().Get("PLMNavOccurrence"))) {
        if (!_occurrence) _occurrence = HanPLMServices::GetCurrentErgoHuman();
        _data = HanPLMServices::GetHumanData(_occurrence);
        if (!_occurrence) ShowHumanSelectionError("HumanSelectionErrorMsg.Message");
        if (!_occurrence || !HAN_ASSERT(_data)) RequestDelayedDestruction();
    }

    Ref<ZYRIPLMNavOccurrence> _occurrence;
    HumanData* _data = nullptr;
};

/// Moves a posture or an animation by "NewPosition" places among its siblings.
class HanReorderCmd : public HanFeatureCmd {
protected:
    /// `bias` counts the feature's own place, which it passes on the way down.
    HanReorderCmd(const ZYRString& name, int defaultStep, int bias)
        : HanFeatureCmd(name, "PostureSpecObj"),
          _offset(static_cast<long>(ZYRAfrGetArguments().GetValue<int>("NewPosition").value_or(defaultStep)) + bias) {
        // The argument "HumanRoot" goes before the current human. When neither gives a human,
        // _human stays null and Run returns false.
        const HumanData* data = HanPLMServices::GetHumanData(ZYRAfrGetArguments().Get("HumanRoot"));
        if (!data) data = HanPLMServices::GetCurrentHuman();
        if (data) _human = data->inst_provider;
    }

private:
    bool Run() override {
        HAN_REQUIRE(_human, false);
        ZYRISpecObject* feature = GetTarget();
        // No target, several targets or a feature of another type end the command quietly, before
        // an undo step is opened.
        if (!feature || !(feature->IsSubTypeOf(Type::kAnimation) || feature->IsSubTypeOf(Type::kPosture))) return true;
        ZYRISpecObject* set = feature->GetFather();
        HAN_REQUIRE(set, true);

        const ZYRUnicodeString title = _offset < 0 ? UndoTitle("FeatureMoveUp.UndoTitle", "Move up feature")
                                                   : UndoTitle("FeatureMoveDown.UndoTitle", "Move down feature");
        // The step is opened before Place, so that the move falls within it, and the set is stored
        // for RefreshSet. Both directions use this transaction name; only the title differs.
        CreateUndoCommand("ZYRHumanChildReorderMoveUpCmd", title, _human->GetHumanData(), RefreshSet)->object = set;
        // Positions count from 1. In a set of four, the second feature moves up to 2 - 1 = 1, and
        // down with 2 + 2 = 4, which makes it third once its old place is vacated.
        const long position = set->GetPosition(feature) + _offset;
        // The upper bound is one past the last child, since a move to the end needs it. In a set
        // of four, moving the first up gives 0 and the last down gives 6; both lie outside 1 to 5,
        // so Place is not called.
        if (position >= 1 && position <= set->GetNumberOfChildren() + 1)
            set->Place(feature, static_cast<int>(position));
        DispatchCallbacks(set, ZYRHumanFeatureVisuModified());
        return true;
    }

    Ref<ZYRIHumanInstance> _human;
    // The requested step plus the bias; its sign also picks the undo title.
    long _offset;
};

}  // namespace

/// Adds the human's pose to a posture set, or as a key posture to an animation.
class ZYRHumanPostureCreationCmd : public HanPostureCmd {
    ZYR_COMPONENT(ZYRHumanPostureCreationCmd, ZYRCommand);

    ZYRHumanPostureCreationCmd() : HanPostureCmd(ClassName(), "ParentSpecObj") {}

private:
    bool Run() override {
        ZYRISpecObject* father = GetTarget();
        const bool isKeyframe = father && father->IsSubTypeOf(Type::kAnimation);
        // GetTarget gives null for several targets too, so the pose is stored only when there is
        // one father, an animation or a posture set.
        if (!isKeyframe && !(father && father->IsSubTypeOf(Type::kPostureSet))) return true;
        HAN_REQUIRE(_data->valid, false);

        // A pose that is not finite would make the human vanish once applied: it makes no posture and no step.
        if (!_data->skeleton->GetState().IsFinite()) return true;
        const ZYRUnicodeString title =
            isKeyframe ? UndoTitle("CreateKeyframe.UndoTitle", "Create keyframe", "ZYRHumanAnimationCmd")
                       : UndoTitle("CreatePosture.UndoTitle", "Create posture");
        // Opened before the posture is created, so that the creation falls within the step. The
        // fields object and related can be set only afterwards, once the posture exists, and
        // RefreshPostureFather fails without them.
        const auto undo = CreateUndoCommand(ClassName(), title, _data, RefreshPostureFather);
        const Ref<ZYRISpecObject> posture = createFeaturePosture(_data, father);
        if (isKeyframe) HanPLMServices::SetDoubleAttributeOfFeature(posture, "blend_time", _blendTime);
        HanPLMServices::DefineInWorkObject(posture);
        undo->object = posture;
        undo->related = father;
        // The human still holds the pose just stored, so its picture is that of the new posture.
        HanUIServices::UpdatePostureThumbnailFromRTHuman(_occurrence, posture);
        return true;
    }

    // Read at construction, along with the other arguments; it is applied to key postures only and
    // is 1.0 when not given.
    double _blendTime = ZYRAfrGetArguments().GetValue<double>("BlendTime").value_or(1.0);
};
ZYR_REGISTER(ZYRHumanPostureCreationCmd);

/// Overwrites a posture with the human's pose.
class ZYRHumanPostureUpdateCmd : public HanPostureCmd {
    ZYR_COMPONENT(ZYRHumanPostureUpdateCmd, ZYRCommand);

    ZYRHumanPostureUpdateCmd() : HanPostureCmd(ClassName(), "PostureSpecObj") {}

private:
    bool Run() override {
        // Stricter than creation, which does not ask for a reference human; RefreshPosture makes
        // the same demand on undo and redo.
        HAN_REQUIRE(_data->is_reference && _data->valid, false);
        ZYRISpecObject* posture = GetTarget();
        if (!posture || !HAN_ASSERT(posture->IsSubTypeOf(Type::kPosture))) return true;
        if (!_data->skeleton->GetState().IsFinite()) return true;

        const auto undo = CreateUndoCommand(ClassName(), HumanUIText("UpdatePosture.UndoTitle"), _data, RefreshPosture);
        undo->object = posture;
        // Here related is the human's occurrence, not the posture's father: RefreshPosture queries
        // it as such to redraw the thumbnail.
        undo->related = _occurrence;
        HanUIServices::UpdatePostureThumbnailFromRTHuman(_occurrence, posture);
        HanPLMServices::UpdatePostureFeatureFromRTHuman(_data, posture);
        return true;
    }
};
ZYR_REGISTER(ZYRHumanPostureUpdateCmd);

class ZYRHumanChildReorderMoveUpCmd : public HanReorderCmd {
    ZYR_COMPONENT(ZYRHumanChildReorderMoveUpCmd, ZYRCommand);

    // One place up by default, without bias: the target position lies before the feature's own
    // place, so that place does not count.
    ZYRHumanChildReorderMoveUpCmd() : HanReorderCmd(ClassName(), -1, 0) {}
};
ZYR_REGISTER(ZYRHumanChildReorderMoveUpCmd);

class ZYRHumanChildReorderMoveDownCmd : public HanReorderCmd {
    ZYR_COMPONENT(ZYRHumanChildReorderMoveDownCmd, ZYRCommand);

    // One place down by default, plus the bias, which makes an offset of 2. A "NewPosition" of 3
    // gives 4.
    ZYRHumanChildReorderMoveDownCmd() : HanReorderCmd(ClassName(), 1, 1) {}
};
ZYR_REGISTER(ZYRHumanChildReorderMoveDownCmd);

/// Puts a copy of a posture right after it.
class ZYRHumanDuplicateFeatureCmd : public HanFeatureCmd {
    ZYR_COMPONENT(ZYRHumanDuplicateFeatureCmd, ZYRCommand);

    ZYRHumanDuplicateFeatureCmd() : HanFeatureCmd(ClassName(), "PostureSpecObj") {}

private:
    bool Run() override {
        // An empty target list counts as a failure, whereas several targets or a feature of
        // another type are passed over with true.
        HAN_REQUIRE(HasTargets(), false);
        ZYRISpecObject* source = GetTarget();
        if (!source || !source->IsSubTypeOf(Type::kPosture)) return true;
        ZYRISpecObject* set = source->GetFather();
        HAN_REQUIRE(set, true);

        const ZYRUnicodeString title = UndoTitle("FeatureDuplicate.UndoTitle", "Duplicate feature");
        // No human is needed here, since RefreshSet reads only the object, which is the set.
        CreateUndoCommand(ClassName(), title, nullptr, RefreshSet)->object = set;
        // A source in third place gets its copy in fourth.
        const auto copy = CreateHumanFeature(Type::kPosture, set, "FeatPosture", set->GetPosition(source) + 1);
        Query<ZYRIHumanPosture>(copy)->SetContent(Query<ZYRIHumanPosture>(source)->GetContent());
        return true;
    }
};
ZYR_REGISTER(ZYRHumanDuplicateFeatureCmd);
