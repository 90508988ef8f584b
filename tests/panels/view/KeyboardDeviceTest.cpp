// The keyboard device across two viewers: registrations are counted per viewer, callbacks follow the current one.
#include "OpenDocumentTest.h"
#include "core/Diagnostics.h"
#include "panels/HanDevice.h"

namespace {

using ::testing::ElementsAre;

class KeyboardDevice : public OpenDocumentTest {
protected:
    static void Key(std::uint32_t key, bool pressed) {
        HanDevice::GetDevice()->KeyboardAction({.key = key, .pressed = pressed, .modifiers = {}});
    }

    ZYRVizViewer* first = viewer->GetVizViewer();
    // Opened after the first document, so this one is current when a test begins.
    ZYRVizViewer* second = layout.OpenDocument()->GetWindow()->GetViewer()->GetVizViewer();
};

TEST_F(KeyboardDevice, KeysAreKeptUntilTheLastRegistrationGoes) {
    HanDevice::Register(nullptr, {}, first);
    HanDevice::Register(nullptr, {}, first);
    HanDevice::Register(nullptr, {}, second);
    Key('K', true);
    Key('K', true);
    // Releasing a key that was not pressed must not disturb the one that is held.
    Key('J', false);
    EXPECT_TRUE(HanDevice::IsPressed('K'));

    // The first viewer's count falls from two to one, so the keys are kept even after the second
    // viewer's single registration goes.
    HanDevice::UnRegister(nullptr, first);
    HanDevice::UnRegister(nullptr, second);
    EXPECT_TRUE(HanDevice::IsPressed('K')) << "the first viewer has a registration left";
    HanDevice::UnRegister(nullptr, first);
    EXPECT_FALSE(HanDevice::IsPressed('K'));
    const ExpectedDiagnostics expected;
    EXPECT_EQ(HanDevice::UnRegister(nullptr, first), S_FALSE) << "no listener is left";
}

TEST_F(KeyboardDevice, CallbacksFollowTheCurrentViewerWhoeverSendsTheKey) {
    std::vector<std::uint32_t> heard;
    const ZYRBaseUnknown* listener = editor;
    HanDevice::Register(
        listener, [&](const ZYRKeybdEvent& event) { heard.push_back(event.key); }, first);
    HanDevice::Register(nullptr, {}, second);

    // The callback belongs to the first viewer, so this key is not heard.
    Key('A', true);  // The second document is the current one.
    ZYRViewer::SetCurrentViewer(viewer);
    Key('B', true);
    EXPECT_THAT(heard, ElementsAre('B'));

    HanDevice::UnRegister(listener, second);  // Removes the callback, lowers the second viewer's count.
    Key('C', true);
    EXPECT_THAT(heard, ElementsAre('B'));
    EXPECT_TRUE(HanDevice::IsPressed('C')) << "the first viewer is still registered";
    // The counts do not remember who registered: a null listener takes away the registration that
    // was made with the editor.
    HanDevice::UnRegister(nullptr, first);
    EXPECT_FALSE(HanDevice::IsPressed('C'));
}

}  // namespace
