// Layouts of the body navigator and of the catalogues, read from UISettings/ and built into widgets: whatever the
// file holds, the build ends and every value that those panels ask of an element is answered.
#include <QApplication>

#include "FuzzInput.h"
#include "panels/generic/ZYRGenericUIHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_layout";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the toolkit's own statics end before it otherwise, and it would clean up after them.
    static const QApplication* const application = new QApplication(argc, argv);
    (void)offscreen, (void)application;
    static const Ref<ZYRIGenericUIManager> manager = ZYRVivoExpGenericFactory::GetGenericUIManager();
    ExpectNoFilesRefused("Fuzz_ZYRVivoHEBody2DNavigator.xml", [](const std::string& path) {
        Ref<ZYRIGenericUI> ui;
        return SUCCEEDED(manager->GenerateUIFromPath(path, nullptr, ui));
    });

    const std::string path = WriteInput("UISettings/Fuzz_ZYRVivoHEBody2DNavigator.xml", AsText(data, size));
    Ref<ZYRIGenericUI> ui;
    if (FAILED(manager->GenerateUIFromPath(path, nullptr, ui))) {
        if (ui) std::abort();  // A refused layout builds nothing.
        return 0;
    }
    if (!ui) std::abort();
    for (const auto& element : ui->GetAllGenericParametersUI()) {
        ZYRVidColor color;
        ZYRUnicodeString text;
        ZYRMathPoint2Df cell;
        int spacing = 0;
        ZYRGenericUIHelpers::GetColorValue(*element, "TextColor", color);
        ZYRGenericUIHelpers::GetStringValue(*element, "Icon", text);
        ZYRGenericUIHelpers::GetZYRMathPoint2Df(*element, "CellDimension", cell);
        ZYRGenericUIHelpers::GetIntValue(*element, "CellSpacing", spacing);
        (void)ui->GetUI(element->GetName());
    }
    ui->ReleaseUIs();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // The widgets end as the window's would.
    return 0;
}
