// A pull parser for XML documents. It reports elements only: text, comments and declarations are passed over, and no
// external entity is ever loaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XmlAttribute {
    std::string name;
    std::string value;
};

class XmlPullParser {
public:
    enum class Event { StartElement, EndElement, EndDocument, Error };

    /// Elements nested deeper than this are an error, so that a caller may recurse.
    static constexpr int kMaxDepth = 256;

    /// `document` is the content of a file (see ReadEntireFile), and is copied.
    explicit XmlPullParser(std::string_view document);
    ~XmlPullParser();

    /// Moves to the next event. EndDocument and Error are final: every later call repeats them.
    Event Next();

    /// The element that has just started or ended.
    std::string Name() const;
    /// The attributes of the element that has just started, in document order.
    std::vector<XmlAttribute> Attributes() const;

    int Line() const;
    /// What is wrong with the document, after Event::Error.
    std::string ErrorText() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};
