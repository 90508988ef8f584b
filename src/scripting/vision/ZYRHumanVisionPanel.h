// What a human sees, in a panel that the twin resources/ZK/ZYRVivoExpHumanUIES/ZYRHumanVisionPanel.mjs builds: one
// square shows the scene from the human's eyes, cut to the field that the head allows, sharp around the line of sight
// and blurred beyond it, fading to black towards the limit of vision, inside an elliptic frame. The picture is made
// again whenever the runtime says that the human has moved.
#pragma once

#include <array>

#include "scene/ZYRPixelImage.h"
#include "script/Json.h"
#include "scripting/ZYRHumanCmdTemplate.h"

class ZYRCommandHeader;
class ZYRHumanMovable;
class ZYRNotification;
class ZYRRTHuman;
class ZYRVidGPSquare;

class ZYRHumanVisionPanel : public ZYRHumanCmdTemplate {
    ZYR_COMPONENT(ZYRHumanVisionPanel, ZYRHumanCmdTemplate);

    using Color = std::array<int, 3>;

    /// Reads the header "ZYRHumanVisionPanelHdr" and loads the twin.
    ZYRHumanVisionPanel();
    /// Reads no header argument.
    ZYRHumanVisionPanel(ZYRCommand* father, const ZYRString& name);
    ~ZYRHumanVisionPanel() override;

    // For scripts.

    int SetVisionViewer(int viewerId, int panelId);
    /// The twin's vision parameters, a JSON object, completed with the command's own and shown.
    int UpdateVision(const std::string& parameters);
    int DumpVision(const std::string& unused);

    /// Draws the picture again with the parameters of the last UpdateVision.
    void RefreshVisionPanel(const char* name, void* unused, ZYRNotification* notification, void* data, int kind);

    /// Those that have not ended, oldest first.
    static const std::vector<ZYRHumanVisionPanel*>& GetRunningPanels();
    /// The picture that the vision zone shows now, or null.
    const ZYRPixelImage* GetShownImage() const { return _shownImage.Get(); }
    const std::string& GetHeadJointName() const { return _headJointName; }
    const json::JSON& GetVisionParameters() const { return _visionParameters; }

protected:
    void OnEnd() override;

private:
    void ReadHeader(ZYRCommandHeader& header);
    void SubscribeToRefresh();
    void CountCamera();
    void ReleaseCamera();
    /// A new picture for the human, or null.
    Ref<ZYRPixelImage> CreateImageForVision(json::JSON& parameters, ZYRHumanMovable* human);
    void Show(ZYRPixelImage* image);

    WeakRef<ZYRVidGPSquare> _visionZone;
    std::string _headJointName;
    int _clearZoneViewAngle = 30;
    Color _visionCircleColor = {241, 241, 241};
    int _visionCircleWidth = 200;
    int _blurGradation = 4;
    Color _contourColor = {0, 0, 0};
    int _clearCircleWidth = 500;
    Color _clearCircleColor = {255, 255, 0};
    ZYRUnicodeString _title = "Vision Window";
    json::JSON _visionParameters;
    Subscription _refreshSubscription;
    /// The human whose counter of attached cameras this panel raised.
    Ref<ZYRRTHuman> _countedHuman;
    Ref<ZYRPixelImage> _shownImage;
};
