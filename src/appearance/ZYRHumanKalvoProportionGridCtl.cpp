/*
 * Lets the user set two body proportions by moving a cursor over a grid, one across and the girth
 * upwards. The stored proportions are read to place the cursor, and a release of the cursor or a
 * press on the grid turns its position back into proportions; a drag by itself only moves the
 * cursor. The handlers share the cursor's top left corner, the last mouse position and the flags
 * of the current gesture. The grid's size must be known before any mapping, so it is measured when
 * the template is loaded.
 */
#include "appearance/ZYRHumanKalvoProportionGridCtl.h"

#include <algorithm>
#include <utility>

#include "appearance/NewProportions.h"
#include "core/Catalogues.h"
#include "human/plm/Combiner.h"
#include "human/plm/HanPLMServices.h"
#include "human/plm/HumanDataRef.h"
#include "human/plm/HumanUndo.h"
#include "human/plm/KalvoEngine.h"
#include "human/runtime/HumanMovable.h"
#include "human/runtime/RTHuman.h"
#include "widgets/Layouts.h"
#include "widgets/Primitives.h"

ZYR_INTROSPECT(ZYRHumanKalvoProportionGridCtl) {
    meta.Event(Self::ProportionChanged());
}

namespace {

// The range of girth that the grid's full height covers, centred on 0.5: -0.3 to 1.3 for a man and
// -0.6 to 1.6 for a woman.
constexpr double kManSpan = 1.6, kWomanSpan = 2.2;
/// The module of the human PLM layer that edits proportions.
constexpr int kProportionModule = 6;

ZYRVidLaySideAttachConstraints At(float x, float y) {
    return ZYRVidLaySideAttachConstraints({ZYRVidSideAttachment::FromStart, x}, {ZYRVidSideAttachment::FromStart, y});
}

}  // namespace

ZYRHumanKalvoProportionGridCtl::ZYRHumanKalvoProportionGridCtl(ZYRCommand* father, const ZYRString& name)
    : ZYRHumanVidCtl(father, name) {
    SetHumanFromFatherCommand();
    if (_humanData && _humanData->valid && _humanData->editable) {
        SetCustomStyle("ZYRHumanKalvoProportionGridCtl.sypstyle");
    } else {
        // Without an editable human the control asks for its own destruction, delayed because it
        // is still being constructed.
        RequestDelayedDestruction();
    }
}

// Level 0 names the identity section's resources, and higher levels go to the base class counted
// from 0 again, so level 1 here is level 0 there.
ZYRString ZYRHumanKalvoProportionGridCtl::GetResourceFilename(int level) const {
    return level <= 0 ? ZYRString("ZYRHumanIdentitySectionCtl") : ZYRHumanVidCtl::GetResourceFilename(level - 1);
}

bool ZYRHumanKalvoProportionGridCtl::IsTemplateFigure() const {
    return _humanData && _humanData->valid && _humanData->is_reference && _humanData->editable &&
           _humanData->human->human_type == FigureKind::Combinable;
}

// Gives 0 without a skeleton, so callers must test the span before dividing by it or mapping with
// it.
double ZYRHumanKalvoProportionGridCtl::GirthSpan() const {
    HAN_REQUIRE(_humanData && _humanData->skeleton, 0);
    return _humanData->skeleton->female ? kWomanSpan : kManSpan;
}

void ZYRHumanKalvoProportionGridCtl::TemplateDataUpdated() {
    ZYRSYP::LoadResources(this);
    if (const ZYRVidWidget* area = RetrieveSypNamedObject("ManipulatorGrid")) {
        const ZYRMathPoint2Df size = area->GetDimension();
        // A side not yet laid out measures 0 and keeps its earlier value. The cursor is placed
        // afterwards, since its position depends on both sides.
        if (size.x > 0) _width = size.x;
        if (size.y > 0) _height = size.y;
    }
    ResetCursorPosition();
}

HRESULT ZYRHumanKalvoProportionGridCtl::Initialize() {
    const HRESULT result = ZYRHumanVidCtl::Initialize();
    auto* grid = RetrieveSypNamedObject<ZYRVidGPSquare>("Grid");
    auto* cursor = RetrieveSypNamedObject<ZYRVidGPSquare>("Cursor");
    // Both squares must exist before any handler is attached, so the control never listens to half
    // a grid.
    HAN_REQUIRE(grid && cursor, S_FALSE);
    _mouse += grid->AddHandler(ZYRVidWidget::Press(), this, &Self::_OnGridPress);
    _mouse += cursor->AddHandler(ZYRVidWidget::Press(), this, &Self::_OnCursorPress);
    _mouse += cursor->AddHandler(ZYRVidWidget::Drag(), this, &Self::_OnCursorDrag);
    _mouse += cursor->AddHandler(ZYRVidWidget::ReleaseEvt(), this, &Self::_OnCursorRelease);
    cursor->SetUseManipulatorsFlag(true);
    cursor->SetVisibleFlag(true);
    return result;
}

ZYRStatusChange ZYRHumanKalvoProportionGridCtl::Activate(ZYRCommand* from, ZYRNotification* notification) {
    if (IsActivated() || !IsTemplateFigure()) return ZYRStatusChange::NothingToDo;
    const ZYRStatusChange status = ZYRHumanVidCtl::Activate(from, notification);
    HAN_REQUIRE(_humanData->starter, ZYRStatusChange::NothingToDo);
    ZYRVivoExpHumanApplication* application = _humanData->starter->GetApplication();
    HAN_REQUIRE(application, ZYRStatusChange::NothingToDo);
    application->SetCurrentModule(kProportionModule, nullptr);
    SetPromptMessage(ZYRMsgCatalog::BuildMessage("ZYRHumanIdentitySectionCtl", "StatusBar.Message"));
    UpdateView(nullptr, false);
    SetAfrContextualHelp(":HelpRsc::WHURL:QevUserMap/qev-m-Appearance-Change-sb.htm");
    return status;
}

HRESULT ZYRHumanKalvoProportionGridCtl::UpdateView(ZYRCommand* sender, bool propagate) {
    HAN_REQUIRE(IsTemplateFigure(), E_FAIL);
    ResetCursorPosition();
    return ZYRHumanVidCtl::UpdateView(sender, propagate);
}

HRESULT ZYRHumanKalvoProportionGridCtl::ResetCursorPosition() {
    HAN_REQUIRE(IsTemplateFigure(), E_FAIL);
    const double span = GirthSpan();
    // The call fills four values, of which the first two are used: the horizontal proportion and
    // the girth.
    double a = 0, b = 0, c = 0, d = 0;
    if (span <= 0 || FAILED(HanPLMServices::getGlobalHumanProportionsFromKDB(_humanData->human, a, b, c, d, 1)))
        return E_UNEXPECTED;
    const ZYRMathPoint2Df cursor =
        RetrieveSypNamedObject("Cursor") ? RetrieveSypNamedObject("Cursor")->GetDimension() : ZYRMathPoint2Df();
    _x = float(a * _width - cursor.x / 2);
    // The fraction is turned over because y grows downwards, and half the cursor is taken off
    // because _y is its top edge. For a man with girth 0.9, a grid 200 high and a cursor of 10:
    // 0.4 / 1.6 + 0.5 = 0.75, so y is 0.25 * 200 - 5 = 45.
    _y = float((1 - ((b - 0.5) / span + 0.5)) * _height - cursor.y / 2);
    // Not clamped, so a stored girth outside the grid's range is shown where it lies.
    PlaceCursor(false);
    return S_OK;
}

void ZYRHumanKalvoProportionGridCtl::PlaceCursor(bool clamp) {
    auto* area = RetrieveSypNamedObject<ZYRVidLaySideAttach>("ManipulatorGrid");
    ZYRVidWidget* cursor = RetrieveSypNamedObject("Cursor");
    if (!area || !cursor) return;
    if (clamp) {
        const ZYRMathPoint2Df size = cursor->GetDimension();
        // Keeps the whole cursor inside the grid: with a width of 200 and a cursor of 10, _x stays
        // between 0 and 190.
        _x = _x > _width - size.x ? _width - size.x : std::max(_x, 0.F);
        _y = _y > _height - size.y ? _height - size.y : std::max(_y, 0.F);
    }
    area->SetConstraints(cursor, At(_x, _y));
}

void ZYRHumanKalvoProportionGridCtl::_OnCursorPress(ZYRVidMouseEventArgs& args) {
    // The answer is kept for the whole gesture, so the human is asked once, and the drag and the
    // release that follow do nothing when it refused.
    _refused = _humanData && RefusesEdit(*_humanData);
    // Measured against the grid and not the cursor, which moves under the mouse and would distort
    // the differences.
    _lastMouse = args.GetMousePosition(RetrieveSypNamedObject("Grid"));
    args.Consume();
}

void ZYRHumanKalvoProportionGridCtl::_OnCursorDrag(ZYRVidMouseEventArgs& args) {
    if (_refused) return args.Consume();
    _pressed = true;
    const ZYRMathPoint2Df mouse = args.GetMousePosition(RetrieveSypNamedObject("Grid"));
    _x += mouse.x - _lastMouse.x;
    _y += mouse.y - _lastMouse.y;
    _lastMouse = mouse;
    PlaceCursor(true);
    args.Consume();
}

// A press on the grid is a complete gesture: the cursor's centre jumps to the mouse, and the
// release handler is called at once to apply the position.
void ZYRHumanKalvoProportionGridCtl::_OnGridPress(ZYRVidMouseEventArgs& args) {
    if (_humanData && RefusesEdit(*_humanData)) return args.Consume();
    _pressed = true;
    _lastMouse = args.GetMousePosition(RetrieveSypNamedObject("Grid"));
    const ZYRVidWidget* cursor = RetrieveSypNamedObject("Cursor");
    const ZYRMathPoint2Df size = cursor ? cursor->GetDimension() : ZYRMathPoint2Df();
    _x = _lastMouse.x - size.x / 2;
    _y = _lastMouse.y - size.y / 2;
    PlaceCursor(true);
    _OnCursorRelease(args);
}

void ZYRHumanKalvoProportionGridCtl::_OnGridRelease(ZYRVidMouseEventArgs& args) {
    _OnGridPress(args);
    _OnCursorRelease(args);
}

void ZYRHumanKalvoProportionGridCtl::_OnCursorRelease(ZYRVidMouseEventArgs& args) {
    args.Consume();
    // Reads and clears the flag in one step, so a refused gesture ends here and does not block the
    // next one.
    if (std::exchange(_refused, false)) return;
    // Before the template gives the grid a size there is nothing to map the cursor to.
    if (_width <= 0 || _height <= 0) return;
    const ZYRVidWidget* cursor = RetrieveSypNamedObject("Cursor");
    const ZYRMathPoint2Df size = cursor ? cursor->GetDimension() : ZYRMathPoint2Df();
    // Takes the cursor's centre as a fraction of the grid: _x = 45 with a cursor of 10 and a width
    // of 200 gives 0.25.
    const double u = std::clamp((size.x * 0.5 + _x) / _width, 0.0, 1.0);
    const double v = std::clamp(1 - (size.y * 0.5 + _y) / _height, 0.0, 1.0);
    _pressed = _ChangeProportions(_pressed, u, v);
}

bool ZYRHumanKalvoProportionGridCtl::_ChangeProportions(bool pressed, double horizontal, double vertical) {
    HAN_REQUIRE(IsTemplateFigure(), false);
    HAN_TRACE("ZYRHumanKalvoProportionGridCtl::_ChangeProportions %f, %f ", horizontal, vertical);
    const double span = GirthSpan();
    if (span <= 0) return false;
    // The inverse of the mapping in ResetCursorPosition, and both must change together: 0.75 of
    // the height gives 1.6 * 0.25 + 0.5 = 0.9 for a man.
    const double girth = span * (vertical - 0.5) + 0.5;
    ZYRIMovable* movable = _humanMovable ? _humanMovable->GetZYRIMovable() : nullptr;
    const HRESULT result = HanPLMServices::DoHumanProportionsFromKalvoToRT(_humanData->inst_provider, movable, pressed,
                                                                           float(horizontal), float(girth));
    if (FAILED(result)) return false;
    // Other success codes count as done but announce nothing; only S_OK leads to the new
    // proportions being announced.
    if (result == S_OK) _UpdateWeightHeight();
    return true;
}

void ZYRHumanKalvoProportionGridCtl::_UpdateWeightHeight() {
    HAN_REQUIRE(IsTemplateFigure());
    AnnounceNewProportions(*_humanData, [this] { Raise(ProportionChanged()); });
}
