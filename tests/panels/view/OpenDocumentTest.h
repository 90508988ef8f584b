#pragma once

#include <gmock/gmock.h>

#include "PrivateInterfaces/HanUIServices.h"
#include "command/Application.h"
#include "core/Clock.h"
#include "frame/Editor.h"
#include "frame/Layout.h"
#include "scene/ZYRViewer.h"
#include "support/TestEnvironment.h"

/// A new document that no window shows, and a clock that stands still.
class OpenDocumentTest : public ::testing::Test {
protected:
    OpenDocumentTest() { Clock::Freeze(); }
    ~OpenDocumentTest() override {
        layout.CloseAllEditors();
        ZYRApplication::RunIdleCalls();
    }

    ZYRFrmLayout& layout = *ZYRFrmLayout::GetCurrentLayout();
    ZYRFrmEditor* editor = layout.OpenDocument();
    ZYRViewer* viewer = editor->GetWindow()->GetViewer();
};
