/*
 * Builds the container controls from simpler widgets: a header button over a body layer, a framed
 * border, and a row of tab buttons over a layer of pages. A click on a header or a tab runs a
 * handler, which calls the same setter that code would call and then raises Expanded, Collapsed or
 * PageSelected. The setters themselves raise none of these three, so a change made by code stays
 * silent in that respect. Constructors of the derived controls rely on the header and the body
 * that ZYRVidCtlHeaderedContent has already made.
 */
#include "widgets/Containers.h"

#include "widgets/private/Peer.h"

ZYRVidCtlHeaderedContent::ZYRVidCtlHeaderedContent(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name), _header(new ZYRVidCtlButton(this)) {
    auto* body = new ZYRVidLayLayer(this);
    ZYRVidPeer& peer = GetPeer();
    peer.body = body;
    peer.Rearrange().kind = Arrangement::Kind::Column;
    peer.Attach(_header->GetPeer());
    peer.Attach(body->GetPeer());
    _header->SetBold(true);
}

void ZYRVidCtlHeaderedContent::SetLabel(const ZYRUnicodeString& label) {
    _header->SetLabel(label);
}

ZYRUnicodeString ZYRVidCtlHeaderedContent::GetLabel() const {
    return _header->GetLabel();
}

ZYR_INTROSPECT(ZYRVidCtlHeaderedContent) {
    meta.Property("Label", &Self::GetLabel, &Self::SetLabel);
}

ZYRVidCtlExpander::ZYRVidCtlExpander(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlHeaderedContent(father, name) {
    ZYRVidCtlButton& header = GetHeader();
    header.SetName(name + "Header");
    header.SetLook(ZYRVidButtonLook::Header);
    header.SetCheckState(true);
    // Starts from _expanded, not from the header's check state, which SetExpandedFlag then brings
    // in line. The event comes last, so its handlers read the new state: a click on an expanded
    // control makes _expanded false and raises Collapsed.
    const auto toggle = [this] {
        SetExpandedFlag(!_expanded);
        Raise(_expanded ? Expanded() : Collapsed());
    };
    header.AddHandler(Click(), toggle).Detach();
    GetPeer().body->SetMargins(4, 4, 4, 6);
}

// The constructor names the header itself, because a virtual call made while a base is under
// construction can't reach this override.
void ZYRVidCtlExpander::SetName(const ZYRString& name) {
    ZYRVidCtlHeaderedContent::SetName(name);
    GetHeader().SetName(name + "Header");
}

void ZYRVidCtlExpander::SetExpandedFlag(bool expanded) {
    GetHeader().SetCheckState(expanded);
    if (GetPeer().body) GetPeer().body->SetVisibleFlag(expanded);
    ModifyProperty("Expanded", _expanded, expanded);
}

ZYR_INTROSPECT(ZYRVidCtlExpander) {
    meta.Tag("Expander");
    meta.Property("Expanded", &Self::GetExpandedFlag, &Self::SetExpandedFlag);
    meta.Event(Self::Expanded());
    meta.Event(Self::Collapsed());
}

ZYRVidCtlGroupBox::ZYRVidCtlGroupBox(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtlHeaderedContent(father, name) {
    ZYRVidCtlButton& title = GetHeader();
    title.SetLook(ZYRVidButtonLook::Flat);
    title.SetHorizontalAlignment(ZYRVidAlignment::Start);
    title.SetPickableFlag(false);
    // The title is a button only for its looks: without a focus policy, neither the Tab key nor a
    // click gives it the keyboard.
    NativeWidget(&title)->setFocusPolicy(Qt::NoFocus);
    GetPeer().border = ZYRVidColorRole::Border;
    GetPeer().radius = 6;
    GetPeer().body->SetMargins(10, 2, 10, 10);
}

ZYR_INTROSPECT(ZYRVidCtlGroupBox) {
    meta.Tag("GroupBox");
}

ZYRVidCtlBorder::ZYRVidCtlBorder(ZYRCommand* father, const ZYRString& name) : ZYRVidCtl(father, name) {
    GetPeer().border = ZYRVidColorRole::Border;
    SetMargins(1, 1, 1, 1);
}

// A default-constructed colour brings back the theme's border colour, and GetForegroundColor then
// returns that one, not the empty colour that was passed.
void ZYRVidCtlBorder::SetForegroundColor(const ZYRVidColor& color) {
    GetPeer().border = color == ZYRVidColor() ? ZYRVidColor(ZYRVidColorRole::Border) : color;
    ZYRVidCtl::SetForegroundColor(color);
}

ZYRVidColor ZYRVidCtlBorder::GetForegroundColor() const {
    return GetPeer().border;
}

ZYR_INTROSPECT(ZYRVidCtlBorder) {
    meta.Tag("Border");
    meta.Property("Foreground", &Self::GetForegroundColor, &Self::SetForegroundColor);
}

ZYRVidCtlTab::ZYRVidCtlTab(ZYRCommand* father, const ZYRString& name)
    : ZYRVidCtl(father, name), _buttons(new ZYRVidLayFlow(this)), _sheets(new ZYRVidLayLayer(this)) {
    auto* column = new ZYRVidLayStack(this);
    column->SetCellSpacing(6);
    column->Append(_buttons);
    column->Append(_sheets, ZYRVidLayStackConstraints(ZYRVidStackAttachment::Stretched, 1));
    _buttons->SetCellSpacing(2);
    SetEmbeddedWidget(column);
}

void ZYRVidCtlTab::AddPage(const ZYRUnicodeString& title, const ZYRUnicodeString& icon, ZYRVidWidget* page) {
    if (!page) return;
    auto* button = new ZYRVidCtlButton(this, page->GetName() + "Tab");
    button->SetLook(ZYRVidButtonLook::Tab);
    button->SetLabel(title);
    button->SetIcon(icon);
    button->SetCropPolicy(_crop);
    button->SetIconDimension(_iconSize);
    // The count is taken before the page is added, so it is the new page's index: with two pages
    // there, the third gets 2. It stays right because entries are never removed from _pages.
    const auto turn = [this, index = GetPageCount()] {
        if (index == _current) return;
        SetCurrentIndex(index);
        Raise(PageSelected());
    };
    button->AddHandler(Click(), turn).Detach();

    _pages.push_back({button, page});
    // Applies the current index again, now that the entry exists: a first page becomes current,
    // and a later one is hidden before it joins the sheets.
    SetCurrentIndex(_current);
    _buttons->Append(button);
    _sheets->Append(page);
    Raise(TabAdded(), button);
}

// An index out of range leaves the current page as it is.
void ZYRVidCtlTab::SetCurrentIndex(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    _current = index;
    for (const Page& page : _pages) {
        // Compares addresses, so the loop must go over references; a copy of an entry would never
        // match.
        const bool current = &page == &_pages[index];
        if (page.button) page.button->SetCheckState(current);
        if (page.widget) page.widget->SetVisibleFlag(current);
    }
}

void ZYRVidCtlTab::SetCropPolicy(ZYRVidCropPolicy policy) {
    _crop = policy;
    for (const Page& page : _pages) {
        if (page.button) page.button->SetCropPolicy(policy);
    }
}

void ZYRVidCtlTab::SetIconDimension(const ZYRMathPoint2Df& size) {
    _iconSize = size;
    for (const Page& page : _pages) {
        if (page.button) page.button->SetIconDimension(size);
    }
}

ZYRVidWidget* ZYRVidCtlTab::GetCurrentWidget() const {
    // Also null if the current page has been destroyed, since its entry stays behind with an empty
    // weak reference.
    return _pages.empty() ? nullptr : _pages[_current].widget.Get();
}

ZYR_INTROSPECT(ZYRVidCtlTab) {
    meta.Tag("Tab");
    meta.Event(Self::PageSelected());
}
