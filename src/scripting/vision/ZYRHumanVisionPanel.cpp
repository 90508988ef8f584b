/*
 * Runs the command behind the vision panel. The default constructor takes the human and the look
 * of the picture from the header arguments, counts the panel as a camera on that human and loads
 * the script twin. The script has to call SetVisionViewer before UpdateVision, since the first
 * finds the zone that the second draws in. UpdateVision stores its completed parameters, and later
 * refresh notifications draw again from that stored set. A shared list holds each panel from its
 * construction until it ends or is destroyed.
 */
#include "scripting/vision/ZYRHumanVisionPanel.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/CommandHeader.h"
#include "core/Environment.h"
#include "frame/ApplicationFrame.h"
#include "frame/Layout.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/runtime/HumanData.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "human/runtime/VisionNotification.h"
#include "model/Product.h"
#include "script/MethodTable.h"
#include "scripting/ZYRHumanWidgetManager.h"
#include "widgets/Primitives.h"
#include "widgets/Windows.h"

namespace {

/// Leading white space, a sign and digits, the rest ignored; nothing for a text without a number or out of range.
std::optional<int> ReadInteger(const std::string& text) {
    // errno is cleared first because strtol sets it on overflow but does not reset it on success.
    // The comparisons with the limits of int matter where long is wider: "3000000000" then fits a
    // long and is still refused. "12px" gives 12, and "px" gives nothing because `end` has not
    // moved.
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

/// Up to three integers; those after the first that cannot be read keep their values.
void ReadColor(const std::string& text, ZYRHumanVisionPanel::Color& color) {
    std::istringstream stream(text);
    for (int& component : color) {
        int value = 0;
        // Components are separated by white space, and reading stops at the first failure. "10 20"
        // applied to {241, 241, 241} gives {10, 20, 241}.
        if (!(stream >> value)) return;
        component = value;
    }
}

json::JSON ColorArray(const ZYRHumanVisionPanel::Color& color) {
    json::JSON array = json::JSON::Make(json::JSON::Class::Array);
    for (const int component : color) array.append(component);
    return array;
}

std::vector<ZYRHumanVisionPanel*>& Running() {
    // Built at the first call, so a panel made during static initialisation finds it ready. The
    // pointers own nothing, so OnEnd and the destructor must take their panel out.
    static std::vector<ZYRHumanVisionPanel*> panels;
    return panels;
}

}  // namespace

const std::vector<ZYRHumanVisionPanel*>& ZYRHumanVisionPanel::GetRunningPanels() {
    return Running();
}

// The order matters: ReadHeader sets the human, CountCamera needs that human, and the twin is
// loaded once the header values are in place.
ZYRHumanVisionPanel::ZYRHumanVisionPanel() : ZYRHumanCmdTemplate(nullptr, ZYRString("ZYRHumanVisionPanel"), false) {
    ZYRCommandHeader* header = GetCommandHeader();
    if (ZYRCommandHeader* named = ZYRCommandHeader::GetHeaderFromList("ZYRHumanVisionPanelHdr")) header = named;
    Running().push_back(this);
    if (header) ReadHeader(*header);
    CountCamera();
    SubscribeToRefresh();
    loadCustomCmdJS("ZYRHumanVisionPanel", "ZYRHumanVisionPanel", true);
    // Loading the twin may already have ended the command, and a command that is ending must not
    // be activated.
    if (!IsEnding()) Activate(nullptr, nullptr);
}

// The look keeps the defaults of the class, and no camera is counted, so ReleaseCamera has nothing
// to lower later. The script bears the command's own name and is loaded only when there is a
// father.
ZYRHumanVisionPanel::ZYRHumanVisionPanel(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanCmdTemplate(father, name, false) {
    Running().push_back(this);
    if (father) loadCustomCmdJS(name.c_str(), name.c_str(), true);
    SubscribeToRefresh();
}

// Covers a panel destroyed without having ended. After OnEnd both steps do nothing, as the list no
// longer holds the panel and the counted human is null.
ZYRHumanVisionPanel::~ZYRHumanVisionPanel() {
    std::erase(Running(), this);
    ReleaseCamera();
}

void ZYRHumanVisionPanel::OnEnd() {
    std::erase(Running(), this);
    // The callback captures `this`, so the subscription is dropped here and not left until
    // destruction; an ended panel is then no longer redrawn.
    _refreshSubscription.Reset();
    ReleaseCamera();
    ZYRHumanCmdTemplate::OnEnd();
}

// Object arguments are matched first, then texts; an argument of an unexpected type is skipped and
// an unreadable number leaves the default. The human comes from the movable if there is one,
// otherwise from the occurrence, and otherwise, under InternalZK, from the current actor.
void ZYRHumanVisionPanel::ReadHeader(ZYRCommandHeader& header) {
    Ref<ZYRHumanMovable> movable;
    Ref<ZYRIPLMNavOccurrence> occurrence;
    const auto integer = [](const std::string& text, int& member) {
        if (const std::optional<int> value = ReadInteger(text)) member = *value;
    };
    for (const ZYRAfrCommandHeaderArgs::Arg& argument : header.GetArgs()) {
        const std::string& name = argument.name;
        if (name == "ZYRHumanMovable") {
            if (auto* found = dynamic_cast<ZYRHumanMovable*>(argument.value.Get())) movable = found;
            continue;
        }
        if (name == "ErgoHumanOccurrence") {
            if (auto* found = dynamic_cast<ZYRIPLMNavOccurrence*>(argument.value.Get())) occurrence = found;
            continue;
        }
        const std::optional<ZYRUnicodeString> text = Unbox<ZYRUnicodeString>(argument.value.Get());
        if (!text) continue;
        if (name == "Head") {
            // An empty name is ignored, which leaves the member empty for the fallback at the end
            // of this method.
            if (!text->empty()) _headJointName = *text;
        } else if (name == "Title") {
            _title = *text;
        } else if (name == "ClearZoneViewAngle") {
            integer(*text, _clearZoneViewAngle);
        } else if (name == "BlurGradation") {
            integer(*text, _blurGradation);
        } else if (name == "VisionCircleWidth") {
            integer(*text, _visionCircleWidth);
        } else if (name == "VisionCircleColor") {
            ReadColor(*text, _visionCircleColor);
        } else if (name == "ContourColor") {
            ReadColor(*text, _contourColor);
        } else if (name == "ClearCircleWidth") {
            integer(*text, _clearCircleWidth);
        } else if (name == "ClearCircleColor") {
            ReadColor(*text, _clearCircleColor);
        }
    }

    if (movable) {
        ZYRIPLMNavOccurrence* placed = dynamic_cast<ZYRIPLMNavOccurrence*>(movable->GetZYRIMovable());
        HumanData* data = movable->GetHumanData();
        // The movable's own data comes first; the lookup through the occurrence only serves when
        // it has none.
        if (!data) data = HanPLMServices::GetHumanData(placed);
        SetHuman(placed, data, movable);
    } else if (occurrence) {
        SetHuman(occurrence, HanPLMServices::GetHumanData(occurrence), nullptr);
    }
    if (InternalZK() && !movable && !occurrence) {
        ZYRRTHunActorES* actor = HanUIServices::GetCurrentHumanActor();
        if (!actor) return;
        ZYRIPLMNavOccurrence* ergo = actor->GetErgoHumanOccurrence();
        HumanData* data = actor->GetHumanData();
        SetHuman(ergo, data, newZYRHumanMovable(ergo, data));
        // The default head joint is the second of the skeleton's list, hence the test for more
        // than one joint. A name given in the header is kept.
        if (_headJointName.empty() && data && data->skeleton && data->skeleton->listJoints.size() > 1)
            _headJointName = data->skeleton->listJoints[1]->GetName();
    }
}

void ZYRHumanVisionPanel::SubscribeToRefresh() {
    ZYRFrmLayout* layout = ZYRFrmLayout::GetCurrentLayout();
    // Without a current layout there is no subscription, and the picture then changes only through
    // UpdateVision or a direct call of RefreshVisionPanel.
    if (!layout) return;
    _refreshSubscription =
        Subscribe(layout, ZYRHumanVisionPanelUpdateNotification::ClassName(), [this](const ZYRCallbackEvent& event) {
            RefreshVisionPanel(nullptr, nullptr, event.notification, nullptr, 0);
        });
}

void ZYRHumanVisionPanel::CountCamera() {
    HumanData* data = GetHumanData();
    if (!data || !data->human) return;
    // The counted human is remembered, so that ReleaseCamera lowers the same counter that was
    // raised here, whatever human the command holds by then.
    _countedHuman = data->human;
    ++_countedHuman->attachedCameraCount;
}

void ZYRHumanVisionPanel::ReleaseCamera() {
    // The exchange empties the member before the counter is lowered, so OnEnd followed by the
    // destructor lowers it once. The counter stops at zero.
    if (const Ref<ZYRRTHuman> human = std::exchange(_countedHuman, nullptr)) {
        human->attachedCameraCount = std::max(human->attachedCameraCount - 1, 0);
    }
}

// Only the zone decides the result: a panel that is not found merely goes without its title, while
// a missing zone gives E_FAIL. The zone is held weakly, so its later users must test it for null.
int ZYRHumanVisionPanel::SetVisionViewer(int viewerId, int panelId) {
    HAN_TRACE("SetVisionViewer");
    ZYRHumanWidgetManager* manager = GetWidgetManager();
    HAN_REQUIRE(manager, -1);
    _visionZone = manager->GetWidget<ZYRVidGPSquare>(viewerId);
    if (auto* panel = manager->GetWidget<ZYRVidFraPanel>(panelId)) panel->SetTitle(_title);
    return _visionZone ? 0 : E_FAIL;
}

int ZYRHumanVisionPanel::UpdateVision(const std::string& parameters) {
    HAN_TRACE("UpdateVision");
    ZYRVidGPSquare* zone = _visionZone.Get();
    HAN_REQUIRE(zone, -1);
    _visionParameters = json::JSON::Load(parameters);
    // A text that is not a JSON object is replaced by an empty one, so that the keys below can be
    // written. They overwrite entries of the same name sent by the twin.
    if (_visionParameters.JSONType() != json::JSON::Class::Object)
        _visionParameters = json::JSON::Make(json::JSON::Class::Object);
    // The height is read at each UpdateVision; a refresh reuses the stored one until the next
    // call.
    _visionParameters["window_y"] = int(zone->GetDimension().y);
    _visionParameters["blur_conv_kernel_size"] = _blurGradation;
    _visionParameters["vision_cone_angle"] = _clearZoneViewAngle;
    _visionParameters["vision_circle_width"] = _visionCircleWidth;
    _visionParameters["vision_circle_color"] = ColorArray(_clearCircleColor);
    _visionParameters["view_area_delimitation_line_width"] = _clearCircleWidth;
    _visionParameters["view_area_delimitation_line_color"] = ColorArray(_visionCircleColor);
    HAN_REQUIRE(GetWidgetManager(), -1);
    if (ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame()) frame->SetBusyCursor();
    Show(CreateImageForVision(_visionParameters, GetHumanMovable()).Get());
    return 0;
}

int ZYRHumanVisionPanel::DumpVision(const std::string& /*unused*/) {
    HAN_TRACE("DumpVision");
    return 0;
}

void ZYRHumanVisionPanel::RefreshVisionPanel(const char*, void*, ZYRNotification* notification, void*, int) {
    auto* refresh = dynamic_cast<ZYRHumanVisionPanelUpdateNotification*>(notification);
    HAN_REQUIRE(refresh);
    // The human named by the notification goes before the panel's own.
    ZYRHumanMovable* human = refresh->GetObject() ? refresh->GetObject() : GetHumanMovable();
    Show(CreateImageForVision(_visionParameters, human).Get());
}

void ZYRHumanVisionPanel::Show(ZYRPixelImage* image) {
    ZYRVidGPSquare* zone = _visionZone.Get();
    // Without a new picture the zone keeps the one it had, and GetShownImage still returns that
    // one.
    if (!image || !zone) return;
    zone->SetPixelImage(image);
    _shownImage = image;
}

ES_CLASS(ZYRHumanVisionPanel, "ZYRHumanCmdTemplate") {
    es.Method("SetVisionViewer", &Self::SetVisionViewer);
    es.Method("UpdateVision", &Self::UpdateVision);
    es.Method("DumpVision", &Self::DumpVision);
}

ZYR_REGISTER(ZYRHumanVisionPanel);
