// The controls that hold a number, a text or a choice.
#pragma once

#include "widgets/Widget.h"

enum class ZYRVidTickPosition { NoTicks = 0, BothSides = 1, Above = 2, Below = 3, Left = 4, Right = 5 };

/// A slider over whole numbers, or over real ones with the double flag; from 0 to 100 by default.
class ZYRVidCtlSlider : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlSlider, ZYRVidCtl);

    explicit ZYRVidCtlSlider(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// Every change by the user, with the keys and the wheel too, lies between a DragStarted and a DragEnded.
    ZYR_EVENT(DragStarted, ZYRSYPEventArgs);
    ZYR_EVENT(ValueChanged, ZYRSYPEventArgs);
    ZYR_EVENT(DragEnded, ZYRSYPEventArgs);

    /// The value is brought into the range. With `notify`, ValueChanged is raised at once, even for the same value.
    void SetValueAsDouble(double value, bool notify = false);
    void SetValue(int value, bool notify = false) { SetValueAsDouble(value, notify); }
    double GetValueAsDouble() const;
    int GetValue() const { return static_cast<int>(GetValueAsDouble()); }

    void SetDoubleFlag(bool real);
    /// A bound that passes the other one takes it along.
    void SetMinimumValue(double minimum);
    void SetMaximumValue(double maximum);
    double GetMinimumValue() const;
    double GetMaximumValue() const;
    /// Of the arrow keys and the wheel.
    void SetSingleStepValue(double step);
    void SetTickInterval(double interval);
    void SetTickPosition(ZYRVidTickPosition position);
    /// Without tracking, a drag changes the value only at its end.
    void SetTrackingFlag(bool tracking);
    void SetOrientation(ZYRVidOrientation orientation);
};

/// A number to type or to step; unbounded by default. It keeps more decimals than it shows.
class ZYRVidCtlAbstractSpinBox : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlAbstractSpinBox, ZYRVidCtl);

    /// After a step, or once typing is committed by Enter or by leaving the box.
    ZYR_EVENT(ValueChanged, ZYRSYPEventArgs);
    /// Enter was pressed in the box, or the box lost the focus.
    ZYR_EVENT(EditingFinished, ZYRSYPEventArgs);
    /// A press of an arrow button, or of a step key, has ended.
    ZYR_EVENT(UpOrDownButtonReleased, ZYRSYPEventArgs);

    void SetMinimumValue(double minimum);
    void SetMaximumValue(double maximum);
    void SetSingleStepValue(double step);
    void SetSuffix(const ZYRUnicodeString& suffix);
    /// The value, of either kind of box; it is brought into the range.
    void SetNumber(double value);
    double GetNumber() const;
    double GetMinimumValue() const;

protected:
    ZYRVidCtlAbstractSpinBox(ZYRCommand* father, const ZYRString& name, bool whole);
};

class ZYRVidCtlSpinBox : public ZYRVidCtlAbstractSpinBox {
    ZYR_COMPONENT(ZYRVidCtlSpinBox, ZYRVidCtlAbstractSpinBox);

    explicit ZYRVidCtlSpinBox(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetValue(int value) { SetNumber(value); }
    int GetValue() const { return static_cast<int>(GetNumber()); }
};

class ZYRVidCtlDoubleSpinBox : public ZYRVidCtlAbstractSpinBox {
    ZYR_COMPONENT(ZYRVidCtlDoubleSpinBox, ZYRVidCtlAbstractSpinBox);

    explicit ZYRVidCtlDoubleSpinBox(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetValue(double value) { SetNumber(value); }
    double GetValue() const { return GetNumber(); }
    /// How many are shown; 2 by default.
    void SetDecimals(int decimals);
};

/// One line of editable text. Esc brings back the text that it had when it got the focus.
class ZYRVidCtlLineEditor : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlLineEditor, ZYRVidCtl);

    explicit ZYRVidCtlLineEditor(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
};

/// Several lines of editable text.
class ZYRVidCtlEditor : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlEditor, ZYRVidCtl);

    explicit ZYRVidCtlEditor(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
};

/// A choice among lines, each with a text and perhaps a picture. Lines count from 0; -1 is no selection, as at first.
class ZYRVidCtlBaseCombo : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlBaseCombo, ZYRVidCtl);

    ZYR_EVENT(ComboSelect, ZYRSYPEventArgs);

    /// Replaces a line, or appends one when there is no such line. Returns its index.
    int SetLine(const ZYRUnicodeString& text, ZYRPixelImage* image = nullptr, int index = -1);
    void SetLineIcon(int index, const ZYRUnicodeString& iconName);
    /// Empty out of range.
    ZYRUnicodeString GetLine(int index) const;
    int GetLineCount() const;
    void Clear();

    void SetSelectedIndex(int index);
    int GetSelectedIndex() const;
    void SetImageDimension(const ZYRMathPoint2Df& size);

protected:
    ZYRVidCtlBaseCombo(ZYRCommand* father, const ZYRString& name);
};

class ZYRVidCtlSimpleCombo : public ZYRVidCtlBaseCombo {
    ZYR_COMPONENT(ZYRVidCtlSimpleCombo, ZYRVidCtlBaseCombo);

    explicit ZYRVidCtlSimpleCombo(ZYRCommand* father = nullptr, const ZYRString& name = {})
        : ZYRVidCtlBaseCombo(father, name) {}
};

class ZYRVidCtlImageAndLabelCombo : public ZYRVidCtlBaseCombo {
    ZYR_COMPONENT(ZYRVidCtlImageAndLabelCombo, ZYRVidCtlBaseCombo);

    explicit ZYRVidCtlImageAndLabelCombo(ZYRCommand* father = nullptr, const ZYRString& name = {})
        : ZYRVidCtlBaseCombo(father, name) {}
};

class ZYRVidCtlProgressBar : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlProgressBar, ZYRVidCtl);

    explicit ZYRVidCtlProgressBar(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetMinimumValue(int minimum);
    void SetMaximumValue(int maximum);
    void SetValue(int value);
    int GetValue() const { return _value; }
    /// Shows that work goes on, but not how far it is.
    void SetInfiniteFlag(bool infinite);

private:
    void Refresh();

    int _minimum = 0, _maximum = 100, _value = 0;
    bool _infinite = false;
};
