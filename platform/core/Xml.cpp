/*
 * Wraps QXmlStreamReader as a pull parser: the caller repeats Next, and reads Name, Attributes and
 * Line for the event it has just been given. Next skips all tokens but the start and end of
 * elements, and counts the open elements to limit their depth.
 */
#include "core/Xml.h"

#include <QXmlStreamReader>

struct XmlPullParser::State {
    QXmlStreamReader reader;
    int depth = 0;
};

XmlPullParser::XmlPullParser(std::string_view document) : _state(std::make_unique<State>()) {
    // Names keep their prefix as written, such as "a:b", and a prefix need not be declared.
    _state->reader.setNamespaceProcessing(false);
    _state->reader.addData(QByteArray(document.data(), static_cast<qsizetype>(document.size())));
}

XmlPullParser::~XmlPullParser() = default;

XmlPullParser::Event XmlPullParser::Next() {
    QXmlStreamReader& reader = _state->reader;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --_state->depth;
            return Event::EndElement;
        }
        if (token == QXmlStreamReader::StartElement) {
            if (++_state->depth <= kMaxDepth) return Event::StartElement;
            // The raised error ends the loop, so Next returns Error: level 256 still passes, level
            // 257 does not.
            reader.raiseError("Elements are nested too deeply.");
        }
    }
    return reader.hasError() ? Event::Error : Event::EndDocument;
}

std::string XmlPullParser::Name() const {
    return _state->reader.qualifiedName().toString().toStdString();
}

std::vector<XmlAttribute> XmlPullParser::Attributes() const {
    std::vector<XmlAttribute> attributes;
    for (const QXmlStreamAttribute& attribute : _state->reader.attributes()) {
        attributes.push_back(
            {attribute.qualifiedName().toString().toStdString(), attribute.value().toString().toStdString()});
    }
    return attributes;
}

int XmlPullParser::Line() const {
    return static_cast<int>(_state->reader.lineNumber());
}

std::string XmlPullParser::ErrorText() const {
    return _state->reader.errorString().toStdString();
}
