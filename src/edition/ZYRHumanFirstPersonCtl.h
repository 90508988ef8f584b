// What the two commands that look through a human's eyes have in common: finding the human, making it UI-active on
// request, and the view angle that is kept with it.
#pragma once

#include <optional>

#include "edition/HanWorkbenchMemo.h"
#include "panels/ZYRHumanVidCtl.h"

enum class EyeSelector;
class ZYRAfrCommandHeaderArgs;
class ZYRISpecObject;
class ZYRRTHuman;

class ZYRHumanFirstPersonCtl : public ZYRHumanVidCtl {
public:
    /// S_FALSE when it has made the human UI-active, and so has ended in favour of a new instance. Only the first call
    /// does anything.
    HRESULT Initialize() override;
    HRESULT UIActivationChanged(ZYREventName event, ZYRBaseUnknown* publisher) override;

protected:
    /// Reads the header's arguments "ZYRHumanMovable", "ErgoHumanOccurrence", "UIActivation" and "ViewAngle".
    ZYRHumanFirstPersonCtl(const ZYRString& headerName, float defaultAngle);

    /// The human is bound: start looking. A failure ends the command.
    virtual HRESULT Attach() = 0;
    virtual void OnHumanMoved() = 0;
    void OnEnd() override;

    const ZYRAfrCommandHeaderArgs& GetArguments() const;
    /// The number at the start of a text argument, if it has one that fits a float.
    std::optional<float> GetNumberArgument(std::string_view name) const;
    static std::optional<float> ReadNumber(std::string_view text);

    /// How the human's eyes are looked through, as the settings choose: the first-person view and the first-person
    /// window show one sight.
    static EyeSelector ChosenEyes();

    /// Null unless the human is a reference.
    ZYRISpecObject* GetBodyFeature() const;
    /// Keeps the view angle with the human, if it has a body.
    void StoreViewAngle() const;
    void ForceViewAngle(float angle);

    /// In degrees, as ZYRCamera has it.
    float _viewAngle;
    /// Otherwise it is the human's own, and follows the user's zoom.
    bool _angleIsForced = false;
    /// They end with the command.
    Subscriptions _subscriptions;

private:
    void BindHuman(ZYRIPLMNavOccurrence* occurrence, HumanData* data, ZYRHumanMovable* movable);
    HRESULT UpdateModel();
    HRESULT UIActivateHuman();

    bool _uiActivationRequested = false;
    HanWorkbenchMemo _workbench;
    WeakRef<ZYRRTHuman> _countedHuman;
};
