#include "FuzzInput.h"
#include "widgets/private/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = AsText(data, size);
    const WebPageParts parts = SplitWebPage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    for (const QString& script : parts.scripts) {
        if (parts.shown.contains(script + "</script", Qt::CaseInsensitive)) std::abort();  // A script was shown.
    }
    return 0;
}
