/*
 * Feeds arbitrary bytes, read as UTF-8, to the web page splitter and aborts when the part meant
 * for display still holds the start of a script tag.
 */
#include <QRegularExpression>

#include "FuzzInput.h"
#include "widgets/private/WebPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QRegularExpression scriptTag(R"(<script\b)", QRegularExpression::CaseInsensitiveOption);
    const std::string_view text = AsText(data, size);
    const WebPageParts parts = SplitWebPage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    if (parts.shown.contains(scriptTag)) std::abort();  // A script would be shown rather than run.
    return 0;
}
