// The pull parser under UI descriptions: it ends every input, with an error or at the document's end.
#include "FuzzInput.h"
#include "core/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XmlPullParser parser(AsText(data, size));
    for (std::size_t events = 0;; ++events) {
        const XmlPullParser::Event event = parser.Next();
        if (event == XmlPullParser::Event::Error || event == XmlPullParser::Event::EndDocument) break;
        (void)parser.Name();
        if (events > 4 * size + 16) std::abort();  // An event consumes input; more of them is a loop.
    }
    return 0;
}
