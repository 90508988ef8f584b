// Style files, read into trees of nodes, and the building of their templates. docs/styles.md gives the syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/Widget.h"

struct StyleAttribute {
    enum class Kind { Bare, Quoted, Handler };

    std::string name;
    std::string value;
    Kind kind;
    int line;
};

/// A widget, or with the type "template" a whole template.
struct StyleNode {
    std::string type;
    std::string name;
    std::vector<StyleAttribute> attributes;
    std::vector<StyleNode> children;
    int line = 0;
};

/// `file` lies in resources/styles, unless it is a full path, and is read once. Null when either is missing.
const StyleNode* FindTemplate(std::string_view file, std::string_view name);
void ReportStyleError(std::string_view file, int line, const std::string& problem);

/// Builds a template in a control, bound to the properties and handlers of `data`, which must outlive the control.
HRESULT ApplyTemplate(ZYRVidCtl& control, std::string_view file, std::string_view name, ZYRISYPIntrospectable& data);

/// Every level of GetResourceFilename.
std::vector<ZYRString> ResourceFilenames(const ZYRVidWidget& widget);
