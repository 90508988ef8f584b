// The embedded viewer's own rules, apart from the window: its reframe button and its need of a document viewer.
#include "OpenDocumentTest.h"
#include "core/Diagnostics.h"
#include "panels/ZYRHanCtl3DViewer.h"
#include "widgets/Buttons.h"
#include "widgets/Viewer3D.h"

namespace {

using EmbeddedViewer = OpenDocumentTest;

// The overlay is the second item of the embedded grid. The casts are used unchecked, so the
// control must have been activated with a document viewer present.
int ReframeButtons(const ZYRHanCtl3DViewer& control) {
    const auto* hud = Cast<ZYRVidLaySideAttach>(Cast<ZYRVidLayGrid>(control.GetEmbeddedWidget())->GetAt(1));
    return int(std::ranges::count(hud->GetItems(), "ReframeBtn", &ZYRVidWidget::GetName));
}

TEST_F(EmbeddedViewer, ShowsOneReframeButtonAtMost) {
    // The test holds its own reference, so the control can still be called after its delayed
    // destruction was requested.
    const Ref<ZYRHanCtl3DViewer> control = new ZYRHanCtl3DViewer;
    EXPECT_EQ(control->Activate(nullptr, nullptr), ZYRStatusChange::Done);
    EXPECT_EQ(control->Activate(nullptr, nullptr), ZYRStatusChange::NothingToDo);

    control->SetReframeButtonFlag(false);
    EXPECT_EQ(ReframeButtons(*control), 0);
    control->SetReframeButtonFlag(true);
    control->SetReframeButtonFlag(true);
    EXPECT_EQ(ReframeButtons(*control), 1);
    EXPECT_TRUE(control->GetReframeButtonFlag());

    control->SetReframeButtonFlag(false);
    // Idle calls run before counting again, so that a button added or removed late would be
    // noticed.
    ZYRApplication::RunIdleCalls();
    EXPECT_EQ(ReframeButtons(*control), 0);
    EXPECT_FALSE(control->GetReframeButtonFlag());

    control->RequestDelayedDestruction();
    EXPECT_EQ(control->Desactivate(nullptr, nullptr), ZYRStatusChange::NothingToDo) << "it was deactivated first";
}

TEST_F(EmbeddedViewer, WithoutADocumentViewerItStaysEmpty) {
    // With the editors closed there is no viewer to embed: activation leaves the control without a
    // widget, and adding to its overlay is refused with E_UNEXPECTED instead of failing on a null
    // pointer.
    layout.CloseAllEditors();
    const ExpectedDiagnostics expected;
    const Ref<ZYRHanCtl3DViewer> control = new ZYRHanCtl3DViewer;
    control->Activate(nullptr, nullptr);
    EXPECT_FALSE(control->GetEmbeddedWidget());
    EXPECT_FALSE(control->GetZYRVidCtl3DViewer());
    EXPECT_EQ(control->AddWidgetOnHUD(new ZYRVidCtlButton(control, "Extra"), {}), E_UNEXPECTED);
    control->RequestDelayedDestruction();
}

}  // namespace
