// A kit for building panels in code: a stack of open containers, functions that add a widget to the top one, and three
// composite controls. Their callbacks tell of what the user does; of changes by code only when the setter is asked to,
// and then with null arguments.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "scene/ZYRPixelImage.h"
#include "widgets/Containers.h"
#include "widgets/Inputs.h"
#include "widgets/Layouts.h"

using V2 = ZYRMathPoint2Df;

template <class Control>
using UICallback = std::function<void(Control& control, ZYRSYPEventArgs* args)>;

/// It only borrows its widgets, which belong to the tree that they form.
class UIBuilder {
public:
    /// Makes the widget a child, the content or the embedded widget of the one on top.
    template <class Widget>
    Widget* addWidget(Widget* widget) {
        Add(widget);
        return widget;
    }
    /// Adds the widget, and opens it for those that follow.
    template <class Widget>
    Widget* push(Widget* widget) {
        _stack.push_back(addWidget(widget));
        return widget;
    }
    ZYRVidLayCollection* pushCollection(ZYRVidLayCollection* collection) { return push(collection); }
    ZYRVidCtlHeaderedContent* pushContainer(ZYRVidCtlHeaderedContent* container) { return push(container); }

    /// Null when the stack is empty.
    ZYRVidWidget* pop();
    ZYRVidWidget* popCollection() { return pop(); }
    ZYRVidWidget* popContainer() { return pop(); }

    bool isAlreadyStacked(const ZYRVidWidget* widget) const;
    /// Empties the stack, and leaves the root.
    void Release() { _stack = {}; }

    /// The first widget ever added.
    ZYRVidWidget* root = nullptr;

private:
    void Add(ZYRVidWidget* widget);

    std::vector<ZYRVidWidget*> _stack;
};

struct UISliderParams {
    ZYRUnicodeString label;  ///< Empty for none.
    float labelWidth = 0;    ///< 0 for the label's own.
    double value = 0;
    double minimum = 0;
    double maximum = 1;
    double step = 1;
    float width = 0;
    float height = 0;
    bool isDouble = false;
    bool hasSpinBox = false;
    bool boundedSpinBox = false;  ///< Otherwise one can type a value beyond the slider's range...
    const char* suffix = nullptr;
    double spinMinimum = -1e9;  ///< ...up to these bounds.
    double spinMaximum = 1e9;
};

/// A label, a slider and a spin box in a row; the last two follow each other.
class HanVidSlider : public ZYRVidLayStack {
    ZYR_COMPONENT(HanVidSlider, ZYRVidLayStack);

    /// A spin box over whole numbers truncates the value.
    void SetValue(double value, bool notify);
    double GetValue() const { return _value; }
    bool IsDragging() const { return _dragging; }
    /// Null without a label.
    ZYRVidGPLabel* GetLabel() const { return _label; }

    UICallback<HanVidSlider> onValueChanged, onDragStarted, onDragEnded;
    /// For an onDragStarted handler whose client may not change now: the slider stays, and neither onValueChanged nor
    /// onDragEnded follows.
    void RefuseDrag();

private:
    friend HanVidSlider* uiPushSlider(UIBuilder& builder, const ZYRString& id, const UISliderParams& params);
    using ZYRVidLayStack::ZYRVidLayStack;

    void AddSlider(UIBuilder& builder, const UISliderParams& params);
    void AddSpinBox(UIBuilder& builder, const UISliderParams& params);
    void ShowInSpinBox(double value);
    std::optional<double> ReadSpinBox() const;
    void ValueChanged(ZYRSYPEventArgs& args);
    void DragStarted(ZYRSYPEventArgs& args);
    void DragEnded(ZYRSYPEventArgs& args);

    bool _busy = false;
    bool _dragging = false;
    double _value = 0;
    Ref<ZYRVidGPLabel> _label;
    Ref<ZYRVidCtlSlider> _slider;
    Ref<ZYRVidCtlSpinBox> _intSpinBox;
    Ref<ZYRVidCtlDoubleSpinBox> _doubleSpinBox;
    Subscriptions _handlers;
};

/// A square pad with a cursor to drag, whose position runs from -1 to 1 on both axes, y upwards. A polar pad keeps the
/// cursor within the unit circle.
class HanVid2DManip : public ZYRVidCtl {
    ZYR_COMPONENT(HanVid2DManip, ZYRVidCtl);

    void SetCursorPos(V2 position);
    const V2& GetCursorPos() const { return _position; }
    /// The radius, and the angle in radians.
    void SetCursorPosPolar(V2 polar);
    const V2& GetCursorPosPolar() const { return _polarPosition; }
    /// In pixels of the pad: where position (0, 0) lies, and how far the pad reaches from there.
    void SetPolarCenter(V2 centre, float halfExtent);
    bool IsDragging() const { return _dragging; }

    V2 pos_absolute_to_relative(V2 pixel) const;
    V2 pos_relative_to_absolute(V2 position) const;

    /// A click without a drag counts as one drag, between the press and the release.
    UICallback<HanVid2DManip> onPress, onDrag, onRelease;
    /// For an onPress handler whose client may not change now: the cursor goes back, and the pointer moves nothing
    /// until it is released.
    void RefuseDrag();

private:
    friend HanVid2DManip* ui2DManip(UIBuilder& builder, const ZYRString& id, float padSize, float cursorSize,
                                    bool polar, const ZYRUnicodeString& backgroundTexture,
                                    const ZYRUnicodeString& cursorTexture);
    using ZYRVidCtl::ZYRVidCtl;

    ZYRVidGPSquare* AddSquare(UIBuilder& builder, const ZYRString& name, float size, const ZYRUnicodeString& texture,
                              void (Self::*onPressed)(ZYRVidMouseEventArgs&));
    /// How far the cursor's middle can travel from the centre, in pixels.
    V2 Reach() const;
    /// Consumes the event and gives the pointer's position, unless the event is not for this pad to handle.
    std::optional<V2> Take(ZYRVidMouseEventArgs& args) const;
    void _OnBackgroundPress(ZYRVidMouseEventArgs& args);
    void _OnCursorPress(ZYRVidMouseEventArgs& args);
    void _OnDrag(ZYRVidMouseEventArgs& args);
    void _OnRelease(ZYRVidMouseEventArgs& args);

    bool _busy = false;
    bool _dragging = false;
    bool _refused = false;
    V2 _pressedAt;
    bool _polar = false;
    V2 _position, _polarPosition;
    V2 _centre;
    float _halfExtent = 0;
    V2 _grabOffset;
    Ref<ZYRVidLaySideAttach> _container;
    Ref<ZYRVidGPSquare> _background, _cursor;
    Subscriptions _handlers;
};

class HanVidCombo : public ZYRVidCtlSimpleCombo {
    ZYR_COMPONENT(HanVidCombo, ZYRVidCtlSimpleCombo);

    HanVidCombo();

    /// Does nothing, and tells nobody, for the line that is selected already.
    void SetSelectedIndex(int index, bool notify);

    UICallback<HanVidCombo> onSelected;

private:
    void combo_callback(ZYRSYPEventArgs& args);

    bool _busy = false;
};

/// Holds an image, or null, for the time of a scope.
class HanLocalPixelImage : public Ref<ZYRPixelImage> {
public:
    static HanLocalPixelImage CreateFromFile(std::string_view path) { return {ZYRPixelImage::CreateFromFile(path)}; }
    static HanLocalPixelImage CreateFromGraphicPath(std::string_view name) {
        return CreateFromFile(ZYRGetImagePathName(name));
    }
};

/// Components from 0 to 1.
struct UISwatchColor {
    float red = 0, green = 0, blue = 0, alpha = 0;
};

// All but uiNewExpander add their widget to the builder's top one, and leave the stack as it was.

ZYRVidGPLabel* uiPushLabel(UIBuilder& builder, const ZYRUnicodeString& text, const ZYRVidColor& color = {});
ZYRVidSpacer* uiPushSpacer(UIBuilder& builder, float width, float height);
/// The expander takes its state from the flag, if one is given, and keeps it up to date: it must outlive the expander.
ZYRVidCtlExpander* uiNewExpander(const ZYRUnicodeString& title, bool* expanded);
/// A colour with an alpha above 0 shows as a swatch. A button with nothing to show is labelled with its identifier. A
/// negative size stands for the natural one.
ZYRVidCtlButton* uiPushButton(UIBuilder& builder, const ZYRString& id, const ZYRUnicodeString& label,
                              const ZYRUnicodeString& icon, const UISwatchColor& color, V2 size,
                              UICallback<ZYRVidCtlButton> onClick);
HanVidCombo* uiPushCombo(UIBuilder& builder);
HanVidSlider* uiPushSlider(UIBuilder& builder, const ZYRString& id, const UISliderParams& params);
HanVid2DManip* ui2DManip(UIBuilder& builder, const ZYRString& id, float padSize, float cursorSize, bool polar,
                         const ZYRUnicodeString& backgroundTexture, const ZYRUnicodeString& cursorTexture);

/// Makes all labels a little wider than the widest. Null entries are passed over, here and below.
void AlignLabels(std::span<ZYRVidGPLabel* const> labels);
void AlignSlidersLabels(std::span<HanVidSlider* const> sliders);
std::vector<ZYRVidGPLabel*> GetSlidersLabels(std::span<HanVidSlider* const> sliders);
