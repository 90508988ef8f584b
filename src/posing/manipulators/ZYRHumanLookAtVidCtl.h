// The option control that chooses how much of the body follows the gaze, and lets a click in the view aim it.
#pragma once

#include "posing/manipulators/ZYRHumanOptionCtl.h"

class Han3DClickListener;
enum class HoverResult;
enum class LookAtType;

class ZYRHumanLookAtVidCtl : public ZYRHumanOptionCtl {
    ZYR_COMPONENT(ZYRHumanLookAtVidCtl, ZYRHumanVidCtl);

    explicit ZYRHumanLookAtVidCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool refresh) override;
    void TemplateDataUpdated() override;

    /// Checks the button of the skeleton's look-at type.
    void UpdateLookAtOptions();
    /// Whether a click in the view aims the gaze.
    bool IsLookAtClickOn() const { return _clickListener; }
    /// Gives the clicks in the view back to the skeleton.
    void LeaveLookAtClick();

private:
    void _OnLookAtOptionsSelect(LookAtType type);
    void _OnLookAtClickChecked(bool checked);
    void StartListening();
    void StopListening();
    HoverResult LookAtClickTester() const;
    /// Turns the gaze to the point under the pointer. It adds no undo step.
    void LookAtClickHelper();

    Ref<Han3DClickListener> _clickListener;
    bool _manipulatorsDisabled = false;
    Subscriptions _widgetEvents;
};
