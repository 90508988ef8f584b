// The controls that hold a number, a text or a choice.
#pragma once

#include "widgets/Primitives.h"

enum class ZYRVidTickPosition { NoTicks = 0, BothSides = 1, Above = 2, Below = 3, Left = 4, Right = 5 };

/// A handle along a range of whole numbers, or of real ones with the double flag; from 0 to 100 by default.
class ZYRVidCtlAbstractSlider : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlAbstractSlider, ZYRVidCtl);

    /// Every change by the user, with the keys and the wheel too, lies between a DragStarted and a DragEnded.
    ZYR_EVENT(DragStarted, ZYRSYPEventArgs);
    ZYR_EVENT(ValueChanged, ZYRSYPEventArgs);
    ZYR_EVENT(DragEnded, ZYRSYPEventArgs);
    /// For a DragStarted handler whose client may not change now: the handle stays where it is, and neither
    /// ValueChanged nor DragEnded follows until the next press, key or turn of the wheel.
    void RefuseDrag();

    /// The value is brought into the range. With `notify`, ValueChanged is raised at once, even for the same value.
    void SetValueAsDouble(double value, bool notify = false);
    void SetValue(int value, bool notify = false) { SetValueAsDouble(value, notify); }
    double GetValueAsDouble() const;
    int GetValue() const { return static_cast<int>(GetValueAsDouble()); }
    void SetDoubleFlag(bool real);
    void SetDoubleSliderFlag(bool real) { SetDoubleFlag(real); }
    bool GetDoubleSliderFlag() const;
    /// A bound that passes the other one takes it along.
    void SetMinimumValue(double minimum);
    void SetMaximumValue(double maximum);
    void SetMinimumValueAsDouble(double minimum) { SetMinimumValue(minimum); }
    void SetMaximumValueAsDouble(double maximum) { SetMaximumValue(maximum); }
    double GetMinimumValue() const;
    double GetMaximumValue() const;
    /// Of the arrow keys and the wheel.
    void SetSingleStepValue(double step);
    void SetSingleStep(int step) { SetSingleStepValue(step); }
    void SetSingleStepAsDouble(double step) { SetSingleStepValue(step); }
    /// The value as a share of the range, from 0 to 100.
    void SetPercentage(float percent);
    float GetPercentage() const;
    /// Without tracking, a drag changes the value only at its end.
    void SetTrackingFlag(bool tracking);
    bool GetTrackingFlag() const;
    void SetOrientation(ZYRVidOrientation orientation);
    ZYRVidOrientation GetOrientation() const;

protected:
    ZYRVidCtlAbstractSlider(ZYRCommand* father, const ZYRString& name);
};

/// A slider, with ticks if need be.
class ZYRVidCtlSlider : public ZYRVidCtlAbstractSlider {
    ZYR_COMPONENT(ZYRVidCtlSlider, ZYRVidCtlAbstractSlider);

    explicit ZYRVidCtlSlider(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetTickInterval(double interval);
    void SetTickIntervalAsDouble(double interval) { SetTickInterval(interval); }
    double GetTickInterval() const;
    void SetTickPosition(ZYRVidTickPosition position);
    ZYRVidTickPosition GetTickPosition() const;
};

/// A number to type or to step; unbounded by default. It keeps more decimals than it shows.
class ZYRVidCtlAbstractSpinBox : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlAbstractSpinBox, ZYRVidCtl);

    /// After a step, or once typing is committed by Enter or by leaving the box.
    ZYR_EVENT(ValueChanged, ZYRSYPEventArgs);
    /// Enter, or the focus leaving the box, whether or not the value has changed.
    ZYR_EVENT(EditingFinished, ZYRSYPEventArgs);
    /// A press and a release of the left button on the arrows, or on plus and minus.
    ZYR_EVENT(UpOrDownButtonPressed, ZYRVidMouseEventArgs);
    ZYR_EVENT(UpOrDownButtonReleased, ZYRVidMouseEventArgs);

    enum SpinBoxButtonStyle { UpDownArrows = 0, PlusMinus = 1, NoButtons = 2 };
    /// What becomes of a typed number that is out of the range: it is refused and the previous value comes back, it
    /// becomes the nearest bound, or, below the minimum only, the minimum. A text that is no number of the box's unit
    /// (letters, an empty box, NaN, infinity, a fraction in a box of whole numbers) is refused in every mode. A refusal
    /// shows why, with the range in the unit shown, and changes nothing.
    enum CorrectionMode { CorrectToPreviousValue = 0, CorrectToNearestValue = 1, CorrectToMinimum = 2 };

    void SetMinimumValue(double minimum);
    void SetMaximumValue(double maximum);
    void SetSingleStepValue(double step);
    void SetPrefix(const ZYRUnicodeString& prefix);
    void SetSuffix(const ZYRUnicodeString& suffix);
    void SetSpinBoxButtonStyle(SpinBoxButtonStyle style);
    /// Shown, the buttons have their style; hidden, there are none.
    void SetButtonsVisibleFlag(bool visible);
    void SetAlignment(ZYRVidAlignment alignment);
    void SetCorrectionMode(CorrectionMode mode);
    void SetCorrectionModeNumber(int mode) { SetCorrectionMode(static_cast<CorrectionMode>(mode)); }
    CorrectionMode GetCorrectionMode() const;
    /// Why the last text typed was refused; empty once the user types again.
    ZYRUnicodeString GetRefusal() const;
    void SetReadOnlyFlag(bool readOnly);
    /// Past the maximum, a step goes on from the minimum, and the other way.
    void SetWrappingFlag(bool wraps);
    /// Of the text typed, in characters.
    void SetMaxLength(int characters);
    void SetBoldFlag(bool bold) { SetBold(bold); }
    void SetItalicFlag(bool italic);
    void SetUnderlineFlag(bool underline);
    void SetFontName(const ZYRUnicodeString& family);
    /// Shown in place of the minimum value.
    void SetSpecialValueText(const ZYRUnicodeString& text);
    /// Puts the text into the box as if it was being typed; Enter or leaving the box commits it.
    void SetEditorText(const ZYRUnicodeString& text);
    /// An undefined box shows no value, until the user or code gives it one.
    void SetUndefinedFlag(bool undefined);
    bool GetUndefinedFlag() const;
    /// On by default: the shown decimals end in zeros rather than at the last significant one.
    void SetShowTrailingZerosFlag(bool shown);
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
    void SetDecimalPlaces(int decimals) { SetDecimals(decimals); }
    /// A value of at least 10^exponent is shown in scientific notation; 0, as by default, never.
    void SetHighExponentProperty(int exponent);
    /// A value other than 0 below 10^-exponent is shown in scientific notation; 0, as by default, never.
    void SetLowExponentProperty(int exponent);
};

/// One line of editable text. Esc brings back the text that it had when it got the focus.
class ZYRVidCtlLineEditor : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlLineEditor, ZYRVidCtl);

    explicit ZYRVidCtlLineEditor(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// At each change that the user types.
    ZYR_EVENT(TextEdited, ZYRSYPEventArgs);
    /// Enter, or the focus leaving the editor.
    ZYR_EVENT(EditingFinished, ZYRSYPEventArgs);
    ZYR_EVENT(ReturnPressed, ZYRSYPEventArgs);
    /// A click on the button of its font icon.
    ZYR_EVENT(FontIconButtonPressed, ZYRSYPEventArgs);

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    /// Shown, dimmed, while the editor is empty.
    void SetPlaceholderText(const ZYRUnicodeString& text);
    /// The symbol of a button at the end of the editor, shown from now on; None removes it.
    void SetFontIconName(ZYRVidGPFontIcon::IconName icon);
    ZYRVidGPFontIcon::IconName GetFontIconName() const { return _icon; }
    void SetFontIconButtonVisibleFlag(bool visible);

private:
    ZYRVidGPFontIcon::IconName _icon = ZYRVidGPFontIcon::None;
};

/// Several lines of editable text.
class ZYRVidCtlEditor : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlEditor, ZYRVidCtl);

    explicit ZYRVidCtlEditor(ZYRCommand* father = nullptr, const ZYRString& name = {});

    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    /// Replaces the line of that index, counted from 0, or adds it after the last one.
    void SetLine(const ZYRUnicodeString& text, int index);
    /// On by default: long lines wrap at the editor's width.
    void SetWordWrapFlag(bool wrap);
    bool GetWordWrapFlag() const;
    void SetColor(const ZYRVidColor& color) { SetForegroundColor(color); }
    void SetTextColor(const ZYRVidColor& color) { SetForegroundColor(color); }
};

/// Several lines of text, which keep what is pasted into them with its looks.
class ZYRVidCtlTextEditor : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlTextEditor, ZYRVidCtl);

    explicit ZYRVidCtlTextEditor(ZYRCommand* father = nullptr, const ZYRString& name = {});

    /// As plain text.
    void SetText(const ZYRUnicodeString& text);
    ZYRUnicodeString GetText() const;
    void SetReadOnlyFlag(bool readOnly);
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
    void SetIconDimension(const ZYRMathPoint2Df& size) { SetImageDimension(size); }
    /// Shown by the lines that have no picture of their own.
    void SetIcon(const ZYRUnicodeString& name);
    ZYRUnicodeString GetIcon() const { return _icon; }

    enum SizeAdjustPolicy { AdjustToContents = 0, AdjustToContentsOnFirstShow = 1, AdjustToMinimumContentsLength = 2 };
    void SetSizeAdjustPolicy(SizeAdjustPolicy policy);
    /// The selected line's text; setting it selects the first line of that text, or replaces the selected line's.
    ZYRUnicodeString GetText() const;
    void SetText(const ZYRUnicodeString& text);
    /// A line of a text, an icon and a tooltip at an index (-1 or past the end appends it), selected with the flag.
    HRESULT SetLine(const ZYRUnicodeString& text, const ZYRUnicodeString& icon, int index, bool selected,
                    const ZYRUnicodeString& tooltip = {});

protected:
    ZYRVidCtlBaseCombo(ZYRCommand* father, const ZYRString& name);

private:
    ZYRUnicodeString _icon;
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
