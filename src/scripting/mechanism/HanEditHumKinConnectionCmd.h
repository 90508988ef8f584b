// Ties a human to a mechanism beside it: the user chooses the mechanism that drives the human and links parts that it
// moves to the human's attachable joints, each link keeping the part's offset from its joint. The panel is the script
// twin's (resources/ZK/ZYRVivoExpHumanUIES/HanEditHumKinConnectionCmd.mjs); this side answers its queries and writes
// the links as features, one undo step per change.
#pragma once

#include <vector>

#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRIPLMNavRepOccurrence;
class ZYRRTHumanSkeletonJoint;

class HanEditHumKinConnectionCmd : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(HanEditHumKinConnectionCmd, ZYRHumanCmdTemplate);

    HanEditHumKinConnectionCmd(ZYRCommand* father, const ZYRString& name);
    HanEditHumKinConnectionCmd();
    ~HanEditHumKinConnectionCmd() override;

    // For scripts. An ikID is a position in the list of attachable joints.

    int GetMechanismNameList(ES::Array& names);
    int GetMechanismConnectionNameList(ES::Array& names);
    int GetIKAliasList(ES::Array& names);
    ES::Value GetIKBoneFeature(int ikID);
    /// -1: the mechanism that the edited connection names.
    ES::Value GetMechanism(int index);
    ES::Value GetMechanismPart(int ikID);
    int GetEditingMechanismConnection();
    int SetEditingMechanismConnection(int index);
    int SelectMechanism(int index);
    int SelectProductLinkToIK(int ikID, ES::Value product);
    int RemoveProductLinkToIK(int ikID);
    int RemoveProductLink2AllIK();
    /// 1 when the product could be linked: a part outside the human that does not hold it.
    int CanLinkProduct(ES::Value product);
    /// Opens the player on the mechanism and plays it.
    int LaunchMechanismPlayer(ES::Value mechanism);
    /// For pick mode: the point under the pointer in the units of the settings, on the status line.
    double GetLengthInActiveUnits(double millimetres);
    std::string GetCurrentLengthUnitSymbol();
    int SetStatusText(const std::string& text);
    /// Pick mode: the view's events go to the twin. Ending it by Esc keeps that Esc from ending the command too.
    int StartPicking();
    int EndPicking(int byEscape);

    ZYRStatusChange Cancel(ZYRCommand* from, ZYRNotification* notification) override;

    void UndoRedoCallback(const std::string& eventName, int transactionId) override;

private:
    HRESULT _scan_init_datamodel();
    ZYRISpecObject* EditedConnection() { return GetObjectBeingEdited(); }
    bool IsJoint(int ikID) const { return ikID >= 0 && ikID < static_cast<int>(kin_attachable_joints.size()); }
    int FillNames(ES::Array& names, const std::vector<ZYRUnicodeString>& texts);
    /// Removes the joint's link; -1 on failure, else how many links went.
    int RemoveLink(int ikID);
    bool CanHold(ZYRIPLMNavOccurrence* part);
    ES::Value Wrap(ZYRBaseUnknown* object, bool keep);

    std::vector<Ref<ZYRIPLMNavRepOccurrence>> _mechanisms;
    int _selectedMechanism = -1;
    std::vector<ZYRRTHumanSkeletonJoint*> kin_attachable_joints;
    /// Lined up with `kin_attachable_joints`: null for a joint that has no bone feature.
    std::vector<Ref<ZYRISpecObject>> ik_bones;
    /// Until the next idle moment, after Esc has ended pick mode.
    Subscription _escapeTaken;
};
