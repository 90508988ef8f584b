#include "panels/UIBuilder.h"

#include <algorithm>
#include <cmath>

#include "core/Diagnostics.h"
#include "core/Scoped.h"

namespace {

constexpr float kSliderGap = 5;
/// Of a slider control's width: the slider's least share beside a label, and the spin box's. Beside a label the
/// slider gives way to it, so that label, slider and spin box stay within the control's width; it takes what the
/// row has to spare.
constexpr float kSliderShare = 0.4f, kSpinBoxShare = 0.25f;
constexpr float kLabelSlack = 1.1f;
constexpr int kSwatchSide = 100, kSwatchBorder = 5;

template <class Control>
void Notify(const UICallback<Control>& callback, Control& control, ZYRSYPEventArgs* args) {
    if (callback) callback(control, args);
}

Ref<ZYRPixelImage> MakeSwatch(const UISwatchColor& color) {
    const auto byte = [](float component) { return static_cast<std::uint8_t>(std::clamp(component, 0.f, 1.f) * 255); };
    constexpr int kInnerSide = kSwatchSide - 2 * kSwatchBorder;
    const Ref<ZYRPixelImage> swatch = ZYRPixelImage::Create(kSwatchSide, kSwatchSide, ZYRPixelImage::Format::RGBA);
    const Ref<ZYRPixelImage> inner = ZYRPixelImage::Create(kInnerSide, kInnerSide, ZYRPixelImage::Format::RGBA);
    // The clear border has the colour too, so that scaling the swatch leaves no dark fringe.
    swatch->Fill({byte(color.red), byte(color.green), byte(color.blue), 0});
    inner->Fill({byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha)});
    swatch->InsertPixelImage(kSwatchBorder, kSwatchBorder, *inner, ZYRPixelImage::Insertion::Copy);
    return swatch;
}

}  // namespace

void UIBuilder::Add(ZYRVidWidget* widget) {
    if (!root) root = widget;
    HAN_REQUIRE(widget);
    if (_stack.empty()) return;
    HAN_REQUIRE(!isAlreadyStacked(widget));

    if (auto* collection = Cast<ZYRVidLayCollection>(_stack.back())) {
        collection->Append(widget);
    } else if (auto* container = Cast<ZYRVidCtl>(_stack.back())) {
        HAN_ASSERT(!container->GetEmbeddedWidget());
        container->SetEmbeddedWidget(widget);
    } else {
        HAN_FAIL("added");
    }
}

ZYRVidWidget* UIBuilder::pop() {
    if (_stack.empty()) return nullptr;
    ZYRVidWidget* top = _stack.back();
    _stack.pop_back();
    return top;
}

bool UIBuilder::isAlreadyStacked(const ZYRVidWidget* widget) const {
    return std::ranges::find(_stack, widget) != _stack.end();
}

ZYRVidGPLabel* uiPushLabel(UIBuilder& builder, const ZYRUnicodeString& text, const ZYRVidColor& color) {
    auto* label = new ZYRVidGPLabel;
    label->SetText(text);
    label->SetTextColor(color);
    label->SetRequestedMinimumDimension({label->GetPreferredWidth(), 0});
    return builder.addWidget(label);
}

ZYRVidSpacer* uiPushSpacer(UIBuilder& builder, float width, float height) {
    auto* spacer = new ZYRVidSpacer;
    spacer->SetRequestedMinimumDimension({width, height});
    return builder.addWidget(spacer);
}

ZYRVidCtlExpander* uiNewExpander(const ZYRUnicodeString& title, bool* expanded) {
    auto* expander = new ZYRVidCtlExpander(nullptr, title);
    expander->SetLabel(title);
    expander->SetStyle("Divided");
    if (expanded) {
        expander->SetExpandedFlag(*expanded);
        for (const auto* event : {&ZYRVidCtlExpander::Expanded(), &ZYRVidCtlExpander::Collapsed()}) {
            expander->AddHandler(*event, [=] { *expanded = expander->GetExpandedFlag(); }).Detach();
        }
    }
    return expander;
}

ZYRVidCtlButton* uiPushButton(UIBuilder& builder, const ZYRString& id, const ZYRUnicodeString& label,
                              const ZYRUnicodeString& icon, const UISwatchColor& color, V2 size,
                              UICallback<ZYRVidCtlButton> onClick) {
    auto* button = new ZYRVidCtlButton(nullptr, id);
    const bool hasSwatch = color.alpha > 0;
    const bool hasPicture = hasSwatch || !icon.empty();
    const ZYRUnicodeString text = label.empty() && !hasPicture ? ZYRUnicodeString(id) : label;
    button->SetLabel(text);
    button->SetTooltip(text);
    button->SetIcon(icon);
    if (hasSwatch) button->SetIconPixelImage(MakeSwatch(color));
    if (size.x >= 0 && size.y >= 0) {
        button->SetRequestedMinimumDimension(size);
        if (hasPicture) button->SetIconDimension(size);
    }
    button->AddHandler(ZYRVidWidget::Click(), [=](ZYRSYPEventArgs& args) { Notify(onClick, *button, &args); }).Detach();
    return builder.addWidget(button);
}

HanVidCombo::HanVidCombo() {
    AddHandler(ComboSelect(), this, &Self::combo_callback).Detach();
}

void HanVidCombo::SetSelectedIndex(int index, bool notify) {
    if (index == GetSelectedIndex()) return;
    const ScopedFlag busy(_busy);
    ZYRVidCtlSimpleCombo::SetSelectedIndex(index);
    if (notify) Notify(onSelected, *this, nullptr);
}

void HanVidCombo::combo_callback(ZYRSYPEventArgs& args) {
    if (_busy) return;
    const ScopedFlag busy(_busy);
    Notify(onSelected, *this, &args);
}

HanVidCombo* uiPushCombo(UIBuilder& builder) {
    return builder.addWidget(new HanVidCombo);
}

HanVidSlider* uiPushSlider(UIBuilder& builder, const ZYRString& id, const UISliderParams& params) {
    HanVidSlider* control = builder.push(new HanVidSlider(nullptr, id));
    control->SetOrientation(ZYRVidOrientation::Horizontal);
    control->SetMinimumDimension({params.width, params.height});
    control->_value = params.value;

    if (!params.label.empty()) {
        ZYRVidGPLabel* label = control->_label = uiPushLabel(builder, params.label);
        label->SetHorizontalAlignment(ZYRVidAlignment::End);
        if (params.labelWidth > 0) label->SetRequestedMinimumDimension({params.labelWidth, label->GetTextHeight()});
        uiPushSpacer(builder, kSliderGap, 0);
    }
    control->AddSlider(builder, params);
    if (params.hasSpinBox) {
        uiPushSpacer(builder, kSliderGap, 0);
        control->AddSpinBox(builder, params);
    }
    builder.pop();
    return control;
}

void HanVidSlider::AddSlider(UIBuilder& builder, const UISliderParams& params) {
    _slider = builder.addWidget(new ZYRVidCtlSlider(nullptr, GetName() + "_slider"));
    _slider->SetDoubleFlag(params.isDouble);
    _slider->SetMinimumValue(params.minimum);
    _slider->SetMaximumValue(params.maximum);
    _slider->SetSingleStepValue(params.step);
    _slider->SetValueAsDouble(params.value);
    _slider->SetTickInterval(params.step);
    _slider->SetMinimumDimension({params.width * (_label ? kSliderShare : 1), params.height});
    _handlers += _slider->AddHandler(ZYRVidCtlSlider::ValueChanged(), this, &Self::ValueChanged);
    _handlers += _slider->AddHandler(ZYRVidCtlSlider::DragStarted(), this, &Self::DragStarted);
    _handlers += _slider->AddHandler(ZYRVidCtlSlider::DragEnded(), this, &Self::DragEnded);
}

void HanVidSlider::AddSpinBox(UIBuilder& builder, const UISliderParams& params) {
    ZYRVidCtlAbstractSpinBox* box = nullptr;
    if (params.isDouble) {
        box = _doubleSpinBox = new ZYRVidCtlDoubleSpinBox;
    } else {
        box = _intSpinBox = new ZYRVidCtlSpinBox;
    }
    box->SetName(GetName() + "_spin");
    ShowInSpinBox(params.value);
    box->SetSingleStepValue(params.isDouble ? params.step : std::trunc(params.step));
    box->SetSuffix(params.suffix);
    box->SetMinimumDimension({params.width * kSpinBoxShare, params.height});
    box->SetMinimumValue(params.boundedSpinBox ? params.minimum : params.spinMinimum);
    box->SetMaximumValue(params.boundedSpinBox ? params.maximum : params.spinMaximum);
    _handlers += box->AddHandler(ZYRVidCtlAbstractSpinBox::ValueChanged(), this, &Self::ValueChanged);
    builder.addWidget(box);
}

void HanVidSlider::ShowInSpinBox(double value) {
    if (_intSpinBox) _intSpinBox->SetValue(static_cast<int>(value));
    if (_doubleSpinBox) _doubleSpinBox->SetValue(value);
}

std::optional<double> HanVidSlider::ReadSpinBox() const {
    if (_intSpinBox) return _intSpinBox->GetValue();
    return _doubleSpinBox ? std::optional(_doubleSpinBox->GetValue()) : std::nullopt;
}

void HanVidSlider::SetValue(double value, bool notify) {
    const ScopedFlag busy(_busy);
    _slider->SetValueAsDouble(value);
    ShowInSpinBox(value);
    _value = ReadSpinBox().value_or(value);
    if (notify) Notify(onValueChanged, *this, nullptr);
}

void HanVidSlider::ValueChanged(ZYRSYPEventArgs& args) {
    if (_busy) return;
    const ScopedFlag busy(_busy);
    if (args.GetSender() == _slider.Get()) {
        _value = _slider->GetValueAsDouble();
        ShowInSpinBox(_value);
    } else {
        _value = ReadSpinBox().value_or(_value);
        _slider->SetValueAsDouble(_value);
    }
    Notify(onValueChanged, *this, &args);
}

void HanVidSlider::DragStarted(ZYRSYPEventArgs& args) {
    _dragging = true;
    if (!_busy) Notify(onDragStarted, *this, &args);
}

void HanVidSlider::RefuseDrag() {
    _dragging = false;
    _slider->RefuseDrag();
}

void HanVidSlider::DragEnded(ZYRSYPEventArgs& args) {
    _dragging = false;
    if (!_busy) Notify(onDragEnded, *this, &args);
}

void AlignLabels(std::span<ZYRVidGPLabel* const> labels) {
    float width = 0;
    for (const ZYRVidGPLabel* label : labels) {
        if (label) width = std::max(width, kLabelSlack * label->GetPreferredWidth());
    }
    for (ZYRVidGPLabel* label : labels) {
        if (label && width > 0) label->SetRequestedMinimumDimension({width, label->GetTextHeight()});
    }
}

std::vector<ZYRVidGPLabel*> GetSlidersLabels(std::span<HanVidSlider* const> sliders) {
    std::vector<ZYRVidGPLabel*> labels;
    for (const HanVidSlider* slider : sliders) {
        if (slider && slider->GetLabel()) labels.push_back(slider->GetLabel());
    }
    return labels;
}

void AlignSlidersLabels(std::span<HanVidSlider* const> sliders) {
    AlignLabels(GetSlidersLabels(sliders));
}

HanVid2DManip* ui2DManip(UIBuilder& builder, const ZYRString& id, float padSize, float cursorSize, bool polar,
                         const ZYRUnicodeString& backgroundTexture, const ZYRUnicodeString& cursorTexture) {
    HanVid2DManip* pad = builder.push(new HanVid2DManip(nullptr, id));
    pad->_container = builder.push(new ZYRVidLaySideAttach(nullptr, "LaySideAttach"));
    pad->_polar = polar;
    pad->SetRequestedMinimumDimension({padSize, padSize});
    pad->_halfExtent = padSize / 2;
    pad->_centre = {padSize / 2, padSize / 2};
    pad->_background =
        pad->AddSquare(builder, "Background", padSize, backgroundTexture, &HanVid2DManip::_OnBackgroundPress);
    pad->_cursor = pad->AddSquare(builder, "Cursor", cursorSize, cursorTexture, &HanVid2DManip::_OnCursorPress);
    pad->SetCursorPos({0, 0});
    builder.pop();
    builder.pop();
    return pad;
}

ZYRVidGPSquare* HanVid2DManip::AddSquare(UIBuilder& builder, const ZYRString& name, float size,
                                         const ZYRUnicodeString& texture,
                                         void (Self::*onPressed)(ZYRVidMouseEventArgs&)) {
    auto* square = new ZYRVidGPSquare(nullptr, name);
    square->SetRequestedMinimumDimension({size, size});
    square->SetDimension({size, size});  // Whatever the size of the texture.
    square->SetTexture(texture);
    square->SetUseManipulatorsFlag(true);
    _handlers += square->AddHandler(Press(), this, onPressed);
    _handlers += square->AddHandler(Drag(), this, &Self::_OnDrag);
    _handlers += square->AddHandler(ReleaseEvt(), this, &Self::_OnRelease);
    return builder.addWidget(square);
}

V2 HanVid2DManip::Reach() const {
    return V2(_halfExtent, _halfExtent) - _cursor->GetDimension() * 0.5;
}

V2 HanVid2DManip::pos_relative_to_absolute(V2 position) const {
    return _centre + V2(position.x * Reach().x, -position.y * Reach().y);
}

V2 HanVid2DManip::pos_absolute_to_relative(V2 pixel) const {
    const V2 reach = Reach();
    const V2 offset = pixel - _centre;
    return {reach.x > 0 ? offset.x / reach.x : 0, reach.y > 0 ? -offset.y / reach.y : 0};
}

void HanVid2DManip::SetCursorPos(V2 position) {
    _position = {std::clamp(position.x, -1.f, 1.f), std::clamp(position.y, -1.f, 1.f)};
    if (_polar && _position.Norm() > 1) _position = _position * (1 / _position.Norm());
    _polarPosition = {_position.Norm(), std::atan2(_position.y, _position.x)};

    const V2 corner = pos_relative_to_absolute(_position) - _cursor->GetDimension() * 0.5;
    _container->SetConstraints(_cursor, ZYRVidLaySideAttachConstraints({ZYRVidSideAttachment::FromStart, corner.x},
                                                                       {ZYRVidSideAttachment::FromStart, corner.y}));
}

void HanVid2DManip::SetCursorPosPolar(V2 polar) {
    SetCursorPos(V2(std::cos(polar.y), std::sin(polar.y)) * polar.x);
}

void HanVid2DManip::SetPolarCenter(V2 centre, float halfExtent) {
    _centre = centre;
    _halfExtent = halfExtent;
    SetCursorPosPolar(_polarPosition);
}

std::optional<V2> HanVid2DManip::Take(ZYRVidMouseEventArgs& args) const {
    if (_busy || args.IsConsumed()) return std::nullopt;
    args.Consume();
    return pos_absolute_to_relative(args.GetMousePosition(_background));
}

void HanVid2DManip::_OnBackgroundPress(ZYRVidMouseEventArgs& args) {
    const std::optional<V2> point = Take(args);
    if (!point) return;
    const ScopedFlag busy(_busy);
    _grabOffset = {};
    _refused = false;
    _pressedAt = _position;
    SetCursorPos(*point);
    Notify(onPress, *this, &args);
}

void HanVid2DManip::_OnCursorPress(ZYRVidMouseEventArgs& args) {
    const std::optional<V2> point = Take(args);
    if (!point) return;
    const ScopedFlag busy(_busy);
    _grabOffset = _position - *point;
    _refused = false;
    _pressedAt = _position;
    Notify(onPress, *this, &args);
}

void HanVid2DManip::RefuseDrag() {
    _refused = true;
    _dragging = false;
    SetCursorPos(_pressedAt);
}

void HanVid2DManip::_OnDrag(ZYRVidMouseEventArgs& args) {
    const std::optional<V2> point = Take(args);
    if (!point || _refused) return;
    const ScopedFlag busy(_busy);
    _dragging = true;
    SetCursorPos(*point + _grabOffset);
    Notify(onDrag, *this, &args);
}

void HanVid2DManip::_OnRelease(ZYRVidMouseEventArgs& args) {
    const bool dragged = std::exchange(_dragging, false);
    const std::optional<V2> point = Take(args);
    if (!point || std::exchange(_refused, false)) return;
    const ScopedFlag busy(_busy);
    SetCursorPos(*point + std::exchange(_grabOffset, {}));
    if (!dragged) Notify(onDrag, *this, &args);
    Notify(onRelease, *this, &args);
}
