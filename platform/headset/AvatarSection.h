// The headset section of the avatar: the avatar's gender, the parts of its body that show, its height, whether the
// desktop's 3D view shows it, and whether it takes the calibrated lengths; and the button that starts and stops it.
// Its owner drives the avatar; the section only raises its events.
#pragma once

#include "widgets/Widget.h"

class ZYRHumanHmdSectionCtl : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRHumanHmdSectionCtl, ZYRVidCtl);

    /// The sets of body parts, in the order of the section's list.
    enum BodyPart { WholeBody = 0, UpperBody = 1, Hands = 2 };
    /// Centimetres, as the section offers them.
    static constexpr int kDefaultHeight = 170, kLeastHeight = 100, kGreatestHeight = 250;

    explicit ZYRHumanHmdSectionCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    ZYR_EVENT(GenderChanged, ZYRSYPEventArgs);
    ZYR_EVENT(HeightChanged, ZYRSYPEventArgs);
    ZYR_EVENT(ShowAvatarChanged, ZYRSYPEventArgs);
    ZYR_EVENT(UseCaliResChanged, ZYRSYPEventArgs);
    ZYR_EVENT(ImportCalibrate, ZYRSYPEventArgs);
    ZYR_EVENT(StartAvatar, ZYRSYPEventArgs);
    ZYR_EVENT(StopAvatar, ZYRSYPEventArgs);

    bool IsWoman() const;
    int GetSelectedBodyPart() const;
    /// In centimetres.
    /// In whole centimetres; the box shows it in the unit of the settings.
    int GetHeight() const;
    /// Shows the height again in the unit that the settings now give.
    void UpdateValueForUnitChange();
    bool GetShowAvatarIn3DViewer() const;
    bool GetUseCalibratedResult() const;
    /// With `notify`, raises UseCaliResChanged as a click would.
    void SetUseCalibratedResult(bool use, bool notify);
    /// Whether the height can be changed, and whether the calibrated values show.
    void ShowHeightModif(bool shown);
    void ShowCalibrationResult(bool shown);
    /// The avatar has changed: the start button follows whether it runs.
    void UpdateAvatarIn3DViewer();
    /// The avatar has stopped without the button: it offers to start again.
    void SetStopped();

    ZYRString GetResourceFilename(int level) const override {
        return level <= 0 ? ClassName() : ZYRVidCtl::GetResourceFilename(level - 1);
    }

private:
    void TemplateDataUpdated() override;
    void SetRunning(bool running);

    bool _running = false;
    double _heightMM = kDefaultHeight * 10.0;
    bool _showingHeight = false;
    Subscriptions _handlers;
};
