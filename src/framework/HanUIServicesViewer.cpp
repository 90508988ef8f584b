/*
 * Finds the viewer and the compass to work with, passes redraw requests on, and builds the 3D
 * markers for axes and floor targets. A marker is one custom representation that collects its
 * lines and arrows with their attributes, then goes into a bag as its child. The overloads that
 * take separate integer channels convert them to a color and hand over to the ones that draw.
 */
#include <algorithm>
#include <numeric>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Diagnostics.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "scene/HanVisuServices.h"
#include "scene/Markers.h"
#include "scene/ZYR3DCompass.h"
#include "scene/ZYRViewer.h"

namespace {

ZYRGraphicAttributeSet LineAttributes(ZYRColorRGBA color, int thickness, LineStyle style = LineStyle::Solid) {
    return {.color = color, .thickness = thickness, .lineStyle = style};
}

Ref<ZYR3DBagRep> InBag(Ref<ZYR3DRep> rep) {
    Ref<ZYR3DBagRep> bag = ZYR3DBagRep::CreateRep();
    bag->AddChild(std::move(rep));
    return bag;
}

constexpr int kChannelLimit = 256;

std::uint8_t Channel(int value, std::uint8_t beyond) {
    return value >= kChannelLimit ? beyond : std::uint8_t(std::max(value, 0));
}

// Negative channels become 0, but values past 255 are not clamped alike: a color channel falls to
// 0 while alpha becomes opaque. For example, (300, -5, 128, 256) gives (0, 0, 128, 255).
ZYRColorRGBA MarkerColor(int r, int g, int b, int a) {
    return {Channel(r, 0), Channel(g, 0), Channel(b, 0), Channel(a, kChannelLimit - 1)};
}

}  // namespace

ZYRViewer* HanUIServices::GetViewer() {
    // The order matters: the selected viewer wins over the current one, and the current window's
    // viewer is the last resort. Without a window the answer is null.
    if (ZYRViewer* selected = ZYRViewer::GetSelectedViewer()) return selected;
    if (ZYRViewer* current = ZYRViewer::GetCurrentViewer()) return current;
    const ZYRFrmWindow* window = ZYRFrmLayout::GetCurrentLayout()->GetCurrentWindow();
    return window ? window->GetViewer() : nullptr;
}

bool HanUIServices::IsMouseOverViewer(ZYRViewer* viewer) {
    if (!viewer) viewer = ZYRViewer::GetSelectedViewer();
    HAN_REQUIRE(viewer, false);
    const ZYRMathPoint2Df mouse = viewer->GetMousePosition(), size = viewer->GetGraphicSize();
    // Both edges count as inside: in a viewer 800 wide, x = 0 and x = 800 are both over it.
    return mouse.x >= 0 && mouse.y >= 0 && mouse.x <= size.x && mouse.y <= size.y;
}

void HanUIServices::ViewerDraw(ZYRViewer* viewer) {
    HanVisuServices::ViewerDraw(viewer);
}

void HanUIServices::ViewerDrawForce(ZYRViewer* viewer) {
    HanVisuServices::ViewerDrawForce(viewer);
}

Ref<ZYRI3DCompass> HanUIServices::GetCompass(ZYRFrmEditor* editor, bool currentOnly) {
    ZYRFrmEditor* current = ZYRFrmEditor::GetCurrentEditor();
    if (!editor) editor = current;
    // `currentOnly` turns an editor down only if another one is current. When no editor is
    // current, the given editor's compass is still returned.
    if (!editor || (currentOnly && current && editor != current)) return nullptr;
    return editor->GetCompass();
}

bool HanUIServices::CompassIsSurcharged(ZYRI3DCompass* pCompass) {
    HAN_REQUIRE(pCompass, false);
    const ZYRI3DCompass::OverrideCounts counts = pCompass->GetOverrideCounts();
    return std::reduce(counts.begin(), counts.end()) > 0;
}

Ref<ZYR3DBagRep> HanUIServices::BuildAxis(const ZYRMathTransformation& frame, int length, ZYRColorRGBA color) {
    const Ref<ZYR3DCustomRep> arrows = ZYR3DCustomRep::CreateRep();
    // Integer division: a length of 12 gives a head of 2, and a length under 5 gives 0.
    const int headSize = length / 5;
    for (int i = 0; i < 3; ++i) {
        // The matrix columns are the frame's three axes. Normalizing them keeps a scale in the
        // frame from changing the arrows' length.
        arrows->AddGP(ZYR3DArrowGP(frame.GetOrigin(), frame.GetMatrix().Column(i).Normalized(), length, headSize),
                      LineAttributes(color, 2));
    }
    return InBag(arrows);
}

Ref<ZYR3DBagRep> HanUIServices::BuildFloorTarget(const ZYRMathTransformation& frame, const ZYRMathPoint& point,
                                                 float radius, ZYRColorRGBA color) {
    const Ref<ZYR3DCustomRep> target = ZYR3DCustomRep::CreateRep();
    // Only the origin of the frame is used, so a rotated frame does not tilt the target. The
    // circle sits at that origin, the cross below sits at `point`, and the dashed line joins the
    // two.
    target->AddGP(ZYR3DArcCircleGP(frame.GetOrigin(), ZYRMathK, ZYRMathI, radius), LineAttributes(color, 2));
    target->AddGP(ZYR3DLineGP(point, frame.GetOrigin()), LineAttributes(color, 1, LineStyle::Dashed));
    for (const ZYRMathVector& arm : {ZYRMathI * (1.5 * radius), ZYRMathJ * (1.5 * radius)}) {
        target->AddGP(ZYR3DLineGP(point + arm, point - arm), LineAttributes(color, 1));
    }
    return InBag(target);
}

Ref<ZYR3DBagRep> HanUIServices::BuildAxis(const ZYRMathTransformation& frame, int length, int r, int g, int b, int a) {
    return BuildAxis(frame, length, MarkerColor(r, g, b, a));
}

Ref<ZYR3DBagRep> HanUIServices::BuildFloorTarget(const ZYRMathTransformation& frame, const ZYRMathPoint& point,
                                                 float radius, int r, int g, int b, int a) {
    return BuildFloorTarget(frame, point, radius, MarkerColor(r, g, b, a));
}
