// What the keyboard and the mouse tell the listeners of the 3D view, with the numbers that twins are documented to get.
#include <cstdlib>
#include <string>

#include "scene/ZYRVizViewer.h"
#include "support/Journey.h"

namespace {

struct Recorder : ZYRIVisuEventListener {
    ListenerResult KeyboardAction(const ZYRKeybdEvent& event) override {
        keys.push_back(event);
        return ListenerResult::PassOn;
    }
    ListenerResult DeviceAction(const ZYRMouseEvent& event) override {
        if (event.kind != ZYRMouseEvent::Kind::Motion) mice.push_back(event);
        return ListenerResult::PassOn;
    }
    std::vector<ZYRKeybdEvent> keys;
    std::vector<ZYRMouseEvent> mice;
};

using ViewerInput = Journey;

TEST_F(ViewerInput, TypingAndPressingGiveTheDocumentedNumbers) {
    ZYRVizViewer* viewer = ZYRVizViewer::GetCurrentViewer();
    ASSERT_TRUE(viewer);
    const Ref<Recorder> recorder = MakeRef<Recorder>();
    viewer->AddEventListener(recorder);
    // The window system's own keys, which carry its codes, from the display that this test has to itself.
    MoveTo({300, 300});
    // Without the libraries that the test may preload, the sanitizer's runtime among them: the shell and xdotool are
    // not built for it.
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = preloaded ? preloaded : "";
    unsetenv("LD_PRELOAD");
    const int typed = std::system("xdotool key --delay 30 a Escape shift+b");
    if (!preload.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
    ASSERT_EQ(typed, 0);
    Advance(0.3);
    ASSERT_GE(recorder->keys.size(), 6u);

    const auto find = [&](std::uint32_t key, bool pressed) {
        for (const ZYRKeybdEvent& event : recorder->keys) {
            if (event.key == key && event.pressed == pressed) return event;
        }
        ADD_FAILURE() << "no event of key " << key;
        return ZYRKeybdEvent();
    };
    const ZYRKeybdEvent a = find('A', true), aUp = find('A', false), escape = find(ZYRKey::Escape, true),
                        b = find('B', true);
    EXPECT_EQ(a.character, 'a');
    EXPECT_EQ(a.GetKind(), ZYRKeybdEvent::CharacterKind);
    EXPECT_EQ(a.GetState(), 1);
    EXPECT_EQ(aUp.GetState(), 2);
    EXPECT_EQ(a.virtualKey, 0x61u) << "the keysym of a";
    EXPECT_EQ(a.modifiers.GetMask(), 0);
    EXPECT_EQ(a.GetRepeat(), 0);
    EXPECT_EQ(escape.character, 0u);
    EXPECT_EQ(escape.GetKind(), ZYRKeybdEvent::KeyCodeKind);
    EXPECT_EQ(escape.virtualKey, 0xff1bu) << "the keysym of Escape";
    EXPECT_EQ(b.character, 'B');
    EXPECT_EQ(b.modifiers.GetMask(), ZYRModifiers::ShiftBit);

    Press(Mouse::Right);
    Release(Mouse::Right);
    ASSERT_EQ(recorder->mice.size(), 2u);
    EXPECT_EQ(recorder->mice[0].pressedButtons, ZYRMouseEvent::RightBit);
    EXPECT_EQ(recorder->mice[1].pressedButtons, 0);
    EXPECT_EQ(recorder->mice[0].device, ZYRPointerDevice::Mouse);
    viewer->RemoveEventListener(recorder);
}

}  // namespace
