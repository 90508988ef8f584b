/*
 * Stores what is to be shown in the headset and announces changes to it through signals. A rep's
 * setters store the value and then emit its Changed signal, even when the value is the same as
 * before; a displayer forwards that signal to AnyRepChange, while adding or removing reps, or
 * destroying a displayer, emits AnyChange. Both signals and the list of displayers are shared by
 * the whole program, so a listener needs no displayer in hand.
 */
#include "headset/Reps.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

#include "core/Files.h"
#include "scene/ZYRPixelImage.h"

namespace {

// Plain pointers that keep nothing alive: the constructor enters each displayer and the destructor
// takes it out.
std::vector<ZYRIVRepDisplayer*>& Displayers() {
    static std::vector<ZYRIVRepDisplayer*> displayers;
    return displayers;
}

}  // namespace

void ZYRSUIRep::SetMatrix(const ZYRMathTransformation& matrix) {
    _matrix = matrix;
    Changed.Emit();
}

void ZYRSUIRep::SetVisible(bool visible) {
    _visible = visible;
    Changed.Emit();
}

void ZYRSUIRep::SetColor(int red, int green, int blue, int alpha) {
    _color = ZYRColorRGBA::FromInts(red, green, blue, alpha);
    Changed.Emit();
}

void ZYRSUI2DTextRep::SetText(const ZYRUnicodeString& text) {
    _text = text;
    Changed.Emit();
}

void ZYRSUI2DTextRep::SetTextHeight(double height) {
    // Written as a negation so that NaN is refused along with zero and negative heights; the old
    // height then stays and no signal goes out.
    if (!(height > 0)) return;
    _height = height;
    Changed.Emit();
}

double ZYRSUI2DTextRep::Width() const {
    // The headset draws texts in the application's font, its pixel size standing for the text height.
    QFont font;
    // Measured at 100 pixels and scaled down to the height: an advance of 250 pixels at a height
    // of 20 gives 50 mm.
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(QString::fromStdString(_text)) / 100.0 * _height;
}

void ZYRNRBox::Set(const ZYRMathPoint& corner, const ZYRMathVector& first, const ZYRMathVector& second,
                   const ZYRMathVector& third) {
    origin = corner;
    edges[0] = first;
    edges[1] = second;
    edges[2] = third;
}

void ZYRNRBox::ScaleFromCenter(double x, double y, double z) {
    // Taken before the edges change, since it is worked out from them. A unit box at 0 0 0 scaled
    // by 2, 1, 1 keeps its centre at 0.5 0.5 0.5, and its origin moves to -0.5 0 0.
    const ZYRMathPoint centre = Center();
    const double factors[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) edges[i] = edges[i] * factors[i];
    origin = centre - (edges[0] + edges[1] + edges[2]) * 0.5;
}

void ZYRSUIBoxRep::SetData(const ZYRNRBox& box) {
    _box = box;
    Changed.Emit();
}

void ZYRSUIImageRep::SetImage(ZYRPixelImage* image) {
    _image = image;
    Changed.Emit();
}

bool ZYRSUIImageRep::SetImageFile(const std::string& path) {
    const Ref<ZYRPixelImage> image = ZYRPixelImage::CreateFromFile(path);
    if (!image) return false;
    SetImage(image);
    return true;
}

void ZYRSUIImageRep::SetSize(double width, double height) {
    if (!(width > 0) || !(height > 0)) return;
    _width = width;
    _height = height;
    Changed.Emit();
}

ZYRIVRepDisplayer::ZYRIVRepDisplayer() {
    Displayers().push_back(this);
}

ZYRIVRepDisplayer::~ZYRIVRepDisplayer() {
    // Leaves the list before the signal goes out, so that a listener that walks All() does not
    // meet a displayer being destroyed.
    std::erase(Displayers(), this);
    _watches.clear();
    AnyChange().Emit();
}

const std::vector<ZYRIVRepDisplayer*>& ZYRIVRepDisplayer::All() {
    return Displayers();
}

Signal<>& ZYRIVRepDisplayer::AnyChange() {
    static Signal<> changes;
    return changes;
}

Signal<>& ZYRIVRepDisplayer::AnyRepChange() {
    static Signal<> changes;
    return changes;
}

HRESULT ZYRIVRepDisplayer::AddRep(const std::string& name, ZYRSUIRep* rep, int own) {
    // A name whose weak reference now gives null counts as free, and the assignments below replace
    // its old entry.
    if (!rep || Rep(name)) return E_FAIL;
    _reps[name] = rep;
    if (own == 1) _owned[name] = rep;
    _watches[name] = rep->Changed.Connect([] { AnyRepChange().Emit(); });
    AnyChange().Emit();
    return S_OK;
}

ZYRSUIRep* ZYRIVRepDisplayer::Rep(const std::string& name) const {
    const auto found = _reps.find(name);
    return found == _reps.end() ? nullptr : found->second.Get();
}

HRESULT ZYRIVRepDisplayer::SetRepVisibility(const std::string& name, bool visible) {
    ZYRSUIRep* rep = Rep(name);
    if (!rep) return E_FAIL;
    // The change is heard through the rep's own signal, so it arrives as AnyRepChange and not
    // AnyChange.
    rep->SetVisible(visible);
    return S_OK;
}

HRESULT ZYRIVRepDisplayer::RemoveAndDestroyRep(const std::string& name) {
    // Erases by name without looking at the rep, so an entry whose rep is already gone can still
    // be removed.
    if (!_reps.erase(name)) return E_FAIL;
    _watches.erase(name);
    // Drops the displayer's own reference, if it had one; a rep added with `own` 0 lives on for as
    // long as its caller holds it.
    _owned.erase(name);
    AnyChange().Emit();
    return S_OK;
}
