// The base of the grab and collision controls, which both work on an object that the user picks in the view.
#pragma once

#include <optional>

#include "human/collision/Collision.h"
#include "posing/manipulators/ZYRHumanOptionCtl.h"

class ZYRCSOChangeNotification;
class ZYRSysSettingRepository;

class ZYRHumanContactCtl : public ZYRHumanOptionCtl {
public:
    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;

    /// Gives up, if the control is still waiting for an object.
    void stopListeningCollisionObject();
    ZYRSysSettingRepository* GetSettingRepository() const { return _settings; }

protected:
    /// A hint over the view, which the robots' own banners do not replace.
    struct Banner {
        const char* attribute;
        /// The attribute is a setting, which switches the banner off.
        bool optional;
        const char* titleKey;
        const char* messageKey;
        const char* image = "large/I_QEVGrab_032.png";
    };

    /// `objectLabel` is the part that tells of the object.
    ZYRHumanContactCtl(ZYRCommand* father, const ZYRString& name, const char* objectLabel);

    static void ShowBanner(const Banner& banner);
    void CloseBanner() const;

    /// Calls `onClick` with the check state of a button, after each click.
    void BindButton(std::string_view part, std::function<void(bool)> onClick);
    /// The next selection of something with a surface becomes the object.
    void ListenForObject(ZYRPolyVisuSimpleClashOper::Detail detail);
    /// Also closes the banner, and stops waiting.
    void ForgetObject();

    virtual void OnObjectPicked() = 0;
    /// The human's meshes are new.
    virtual void OnMeshesRebuilt() = 0;
    /// Goes back to idle from the grab or the object test.
    virtual void StopObjectWork() = 0;
    /// Gives back all that the control holds, at its deactivation and at its end.
    virtual void StopAllWork() { StopObjectWork(); }
    void OnEnd() override;

    std::optional<ObjectToCollide> _object;

private:
    void csoChangedForCollisions(const ZYRCSOChangeNotification& change, ZYRPolyVisuSimpleClashOper::Detail detail);
    void _OnBuildRepNotification(const ZYRCallbackEvent& event);
    void SetObjectLabel(const ZYRUnicodeString& text);

    const char* _objectLabel;
    ZYRSysSettingRepository* _settings = nullptr;
    Subscriptions _clicks;
    Subscription _selectionChanged;
    Subscription _meshBuilt;
};
