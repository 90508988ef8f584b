// The commands that come with the human model rather than with a library of panels, and the edit of an attachment.

#include <algorithm>

#include <cmath>

#include "command/CommandHeader.h"
#include "core/Catalogues.h"
#include "core/Clock.h"
#include "core/Dictionary.h"
#include "frame/ApplicationFrame.h"
#include "frame/Editor.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/private/FeatureClasses.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanGlobal.h"
#include "human/skeleton/Skeleton.h"
#include "model/Selection.h"
#include "scene/ZYR3DCompass.h"

namespace {

ZYRUnicodeString Text(std::string_view key, const ZYRMsgCatalog::Parameters& parameters = {}) {
    return ZYRMsgCatalog::BuildMessage(kPLMCatalogue, key, parameters);
}

void ShowNotice(const ZYRUnicodeString& text) {
    if (auto* frame = ZYRApplicationFrame::GetFrame())
        frame->SetMessage(ZYRApplicationFrame::MessageKind::Notice, text);
}

/// Lends the compass to an attached product, so that the user can shift it on its bone. Another selection ends it.
class AttachmentEdit : public virtual ZYRBaseUnknown {
public:
    AttachmentEdit(ZYRFrmEditor& editor, ZYRIPLMNavOccurrence& product, ZYRCommand& command)
        : _editor(&editor), _compass(editor.GetCompass()), _product(&product) {
        HoldCompass(true);
        ShowCompass();
        editor.SetPrompt(Text("EditAttachment.Prompt", {product.GetAlias()}));
        _subscriptions += Subscribe(_compass, ZYRI3DCompass::BEGIN_MOVE(), this, &AttachmentEdit::BeginMove);
        _subscriptions += Subscribe(_compass, ZYRI3DCompass::MOVE(), this, &AttachmentEdit::Move);
        _subscriptions += Subscribe(&product, ZYRIMovable::MOVED(), this, &AttachmentEdit::ShowCompass);
        _subscriptions += Subscribe(editor.GetCSO(), ZYRCSOChangeNotification::ClassName(),
                                    [edit = WeakRef(&command)]() mutable { EndCommand(edit); });
    }

    ~AttachmentEdit() override {
        HoldCompass(false);
        if (_editor) _editor->SetPrompt({});
    }

private:
    void HoldCompass(bool held) {
        if (!_compass) return;
        _compass->SetHeld(held);
        _compass->SetMovesTarget(!held);
        _compass->SetFollowsTarget(!held);
    }

    void ShowCompass() {
        if (_compass && !_compass->GetElementInUse()) _compass->SetPosition(_product->GetAbsPosition().ToAxis());
    }

    void BeginMove() {
        OpenUndoStep("HanEditAttachment", Text("EditAttachment.UndoTitle"));
        _start = _product->GetAbsPosition();
    }

    void Move() { _product->SetAbsPosition(_compass->GetCurrentTransformation() * _start); }

    WeakRef<ZYRFrmEditor> _editor;
    WeakRef<ZYR3DCompass> _compass;
    Ref<ZYRIPLMNavOccurrence> _product;
    ZYRMathTransformation _start;
    Subscriptions _subscriptions;
};

void EditAttachment(Ref<ZYRBaseUnknown>& handle, HumanData&, ZYRIPLMNavOccurrence*, ZYRCommand* command) {
    handle.Reset();
    if (!command) return;
    ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    for (ZYRISpecObject* feature : GetSelectedFeatures()) {
        if (auto* product = HanPLMServicesConnection::getAttrOccurrenceLinkToProductInstance(feature)) {
            handle = MakeRef<AttachmentEdit>(*editor, *product, *command);
            return;
        }
    }
    command->RequestDelayedDestruction();
}

}  // namespace

ZYR_AT_LOAD((hotLoadedFunctions().editAttachment = EditAttachment, true));

/// Makes an animation of copies of the postures in the argument "PostureSpecObjList", or else of the selected ones.
class ZYRHumanCompileAnimationFromPosturesCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRHumanCompileAnimationFromPosturesCmd, ZYRCommand);

    ZYRHumanCompileAnimationFromPosturesCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        Compile(ZYRAfrGetArguments()
                    .GetValue<SpecObjectArray>("PostureSpecObjList")
                    .value_or(SortAndFilterSelectedPostures()));
        RequestDelayedDestruction();
    }

private:
    static void Compile(SpecObjectArray postures) {
        std::erase_if(postures, [](ZYRISpecObject* feature) { return !Query<ZYRIHumanPosture>(feature); });
        const HumanData* data = postures.size() < 2 ? nullptr : HanPLMServices::GetHumanData(postures.front());
        if (!data) return ShowNotice(Text("CompileAnimation.TooFew"));

        OpenUndoStep(ClassName(), Text("CompileAnimation.UndoTitle"));
        const Ref<ZYRISpecObject> animation =
            CreateHumanFeature(HumanFeatureType::kAnimation, data->dataRef->feat.animation_set, "FeatAnimation");
        for (ZYRISpecObject* posture : postures) {
            const Ref<ZYRISpecObject> key = MakeHumanFeature(HumanFeatureType::kPosture, posture->GetAlias());
            Query<ZYRIHumanPosture>(key)->SetContent(Query<ZYRIHumanPosture>(posture)->GetContent());
            animation->Append(key);
        }
        ShowNotice(Text("CompileAnimation.Done", {animation->GetAlias()}));
    }
};
ZYR_REGISTER(ZYRHumanCompileAnimationFromPosturesCmd);

/// Records the pose of the human in the argument "ErgoHumanOccurrence" while a client drives it: a start notification
/// begins the sampling at "MaxRecordFPS" frames a second (30 for 0), a stop notification ends it and makes one
/// animation of the frames, as one undo step. Clients send both to the command itself; it knows them by class name.
class ZYRHumanRecordAnimationCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRHumanRecordAnimationCmd, ZYRCommand);

    static constexpr ZYREventName kStart = "ZYRHumanStartFromClientCmdNotification";
    static constexpr ZYREventName kStop = "ZYRHumanStopFromClientCmdNotification";
    static constexpr int kDefaultFramesPerSecond = 30;
    /// A client may ask for more; nothing samples faster than the headset ticks.
    static constexpr int kMostFramesPerSecond = 240;

    ZYRHumanRecordAnimationCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        const ZYRAfrCommandHeaderArgs& args = ZYRAfrGetArguments();
        _human = Query<ZYRIPLMNavOccurrence>(args.Get("ErgoHumanOccurrence"));
        const int asked = args.GetValue<int>("MaxRecordFPS").value_or(0);
        _framesPerSecond = asked > 0 ? std::min(asked, kMostFramesPerSecond) : kDefaultFramesPerSecond;
        if (!Data()) {
            ShowNotice(Text("RecordAnimation.NoHuman"));
            RequestDelayedDestruction();
            return;
        }
        _notifications += Subscribe(this, kStart, this, &Self::Start);
        _notifications += Subscribe(this, kStop, this, &Self::Stop);
    }

    int GetFramesPerSecond() const { return _framesPerSecond; }
    bool IsSampling() const { return static_cast<bool>(_sampling); }

private:
    HumanData* Data() const {
        HumanData* data = _human ? HanPLMServices::GetHumanData(_human) : nullptr;
        return data && data->valid ? data : nullptr;
    }

    void Start() {
        if (_sampling) return;
        _frames.clear();
        _start = Clock::Now();
        Sample();
        _sampling = Clock::Every(1.0 / _framesPerSecond, [this] { Sample(); });
        ShowNotice(Text("RecordAnimation.Started"));
    }

    /// Takes the frames that the clock says are due since the start, at the set rate whatever the timer managed: a
    /// frame that a slow drawing let pass holds the pose of the next one taken.
    void Sample() {
        HumanData* data = Data();
        if (!data) return;
        const auto due = std::size_t(std::floor((Clock::Now() - _start) * _framesPerSecond + 1e-6)) + 1;
        if (_frames.size() >= due) return;
        const auto state = std::make_shared<SkeletonState>(data->skeleton->GetState());
        while (_frames.size() < due) _frames.push_back(state);
    }

    void Stop() {
        const bool wasSampling = static_cast<bool>(_sampling);
        if (wasSampling) Sample();
        _sampling.Reset();
        if (wasSampling) MakeAnimation();
        RequestDelayedDestruction();
    }

    void MakeAnimation() {
        HumanData* data = Data();
        if (!data || _frames.empty()) return ShowNotice(Text("RecordAnimation.Empty"));
        OpenUndoStep(ClassName(), Text("RecordAnimation.UndoTitle"));
        const Ref<ZYRISpecObject> animation =
            CreateHumanFeature(HumanFeatureType::kAnimation, data->dataRef->feat.animation_set, "FeatAnimation");
        for (const std::shared_ptr<const SkeletonState>& frame : _frames) {
            const Ref<ZYRISpecObject> key = MakeHumanFeature(HumanFeatureType::kPosture, animation->GetAlias());
            Query<ZYRIHumanPosture>(key)->SetContent({frame, nullptr});
            key->SetDouble(kBlendTimeAttribute, 1.0 / _framesPerSecond);
            animation->Append(key);
        }
        ShowNotice(
            Text("RecordAnimation.Done", {animation->GetAlias(), ZYRUnicodeString(std::to_string(_frames.size()))}));
    }

    Ref<ZYRIPLMNavOccurrence> _human;
    int _framesPerSecond = kDefaultFramesPerSecond;
    /// Clock reading of the start, in seconds.
    double _start = 0;
    std::vector<std::shared_ptr<const SkeletonState>> _frames;
    Subscription _sampling;
    Subscriptions _notifications;
};
ZYR_REGISTER(ZYRHumanRecordAnimationCmd);

/// Attaches the selected product to the selected bone.
class HanAttachProductCmd : public ZYRCommand {
    ZYR_COMPONENT(HanAttachProductCmd, ZYRCommand);

    HanAttachProductCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        RequestDelayedDestruction();
        Ref<ZYRISpecObject> bone;
        Ref<ZYRIPLMNavOccurrence> product;
        if (const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) Choose(*editor->GetCSO(), bone, product);
        // A read-only human has said why it keeps its attachments.
        if (bone && bone->RefusesChange()) return;
        const Ref<ZYRISpecObject> attachment = HanPLMServicesConnection::AttachProduct(bone, product);
        ShowNotice(attachment ? Text("AttachProduct.Done", {attachment->GetAlias()}) : Text("AttachProduct.HowTo"));
    }

private:
    /// The last of each counts; a bone that symmetry has added to the selection comes before the one that was picked.
    static void Choose(const ZYRCSO& selection, Ref<ZYRISpecObject>& bone, Ref<ZYRIPLMNavOccurrence>& product) {
        for (const ZYRPathElement* path : selection.GetElements()) {
            if (ZYRBaseUnknown* found = path->FindElement(HumanFeatureType::kBone)) bone = Query<ZYRISpecObject>(found);
            const auto leaf = Query<ZYRIPLMNavOccurrence>(path->GetLeaf());
            if (leaf && !HanPLMServices::IsErgoHumanOcc(leaf)) product = leaf;
        }
    }
};
ZYR_REGISTER(HanAttachProductCmd);

/// Makes the selected feature the in-work object.
class HanSetCurrentFeatureCmd : public ZYRCommand {
    ZYR_COMPONENT(HanSetCurrentFeatureCmd, ZYRCommand);

    HanSetCurrentFeatureCmd() : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel) {
        if (const SpecObjectArray selected = GetSelectedFeatures(); selected.size() == 1) {
            OpenUndoStep(ClassName(), Text("SetCurrentFeature.UndoTitle"));
            HanPLMServices::DefineInWorkObject(selected.front());
        }
        RequestDelayedDestruction();
    }
};
ZYR_REGISTER(HanSetCurrentFeatureCmd);
