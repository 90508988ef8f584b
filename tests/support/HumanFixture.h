// A document with one human in it, for tests that need no host window.
#pragma once

#include <gmock/gmock.h>

#include "command/Application.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "human/figure/HumanTemplate.h"
#include "human/plm/HanPLMFactory.h"
#include "human/plm/HanPLMServices.h"
#include "human/runtime/RTHuman.h"
#include "model/Document.h"
#include "model/Selection.h"
#include "support/TestEnvironment.h"

// Reaches one human from two sides: Joint gives the runtime skeleton that is posed, while Bone and
// feat give the objects of the model. The member initialisers do the whole setup, and the
// destructor closes the editors and then runs the idle calls, before the next test builds its own
// fixture.
class HumanFixture : public testing::Test {
protected:
    ~HumanFixture() override {
        ZYRFrmLayout::GetCurrentLayout()->CloseAllEditors();
        ZYRApplication::RunIdleCalls();
    }

    ZYRRTHumanSkeletonJoint& Joint(int id) const { return *data->skeleton->GetJoint(id); }
    ZYRISpecObject* Bone(int id) const { return HanPLMServices::GetBone(feat.root, Joint(id).GetName()); }

    /// The left elbow's flexion, which stands for the whole pose.
    double Elbow() const { return Joint(JointId::Forearm).GetFAPAngles()[Degree::Flexion]; }
    void BendElbow(double angle) {
        Joint(JointId::Forearm).SetFAPAngles(angle, 0, 0, false);
        data->human->UpdateSkinningVisu();
    }
    // The elbow stays bent after the call, so what the test does next starts from this pose.
    Ref<ZYRISpecObject> AddPosture(double elbow) {
        BendElbow(elbow);
        return createFeaturePosture(data, feat.posture_set);
    }

    // Replaces the selection; an empty list just clears it.
    void Select(std::initializer_list<ModelObject*> objects) {
        editor->GetCSO()->Empty();
        for (ModelObject* object : objects) editor->GetCSO()->AddElement(object->GetPath());
    }

    // Members are initialised in the order they stand here: document needs editor, data needs
    // occurrence, and feat refers into data.
    ZYRFrmEditor* const editor = ZYRFrmLayout::GetCurrentLayout()->OpenDocument();
    ZYRDocument& document = *editor->GetDocument();
    UndoStack& undo = document.GetUndoStack();
    ZYRIPLMNavOccurrence* const occurrence = HanPLMFactory::AddHuman(DefaultHumanTemplate(false));
    HumanData* const data = HanPLMServices::GetHumanData(occurrence);
    const HumanFeatureSet& feat = data->dataRef->feat;
};

/// Sets an environment switch until the end of the scope.
class ScopedSwitch {
public:
    explicit ScopedSwitch(const char* name, const std::string& value = "1") : _name(name) {
        setenv(name, value.c_str(), 1);
    }
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;
    ~ScopedSwitch() { unsetenv(_name); }

private:
    // Kept as a pointer, not copied, so the name must outlive the object, as a literal does.
    const char* _name;
};
