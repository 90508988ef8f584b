// The Qt widget behind every kind of button. It draws all the looks by itself.
#pragma once

#include <QAbstractButton>
#include <array>

#include "scene/ZYRPixelImage.h"
#include "widgets/Buttons.h"
#include "widgets/private/LineMeasure.h"
#include "widgets/private/Picture.h"

class ButtonNative final : public QAbstractButton {
public:
    explicit ButtonNative(const ZYRVidWidget& owner);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

    /// To be called after a change of any of the fields.
    void Refresh();

    ZYRVidButtonLook look = ZYRVidButtonLook::Normal;
    QString label;
    bool labelShown = true;
    bool elides = true;
    std::optional<ZYRVidAlignment> alignment;
    /// By ZYRVidTextureState. The pixel image goes with the first.
    std::array<VidPicture, 5> pictures;
    std::array<ZYRUnicodeString, 5> pictureNames;
    Ref<ZYRPixelImage> image;
    QSize iconDimension{0, 0};
    bool togglesOnClick = false;
    bool mixed = false;
    /// A click goes off -> on -> mixed -> off, or with `mixedBeforeChecked` off -> mixed -> on -> off.
    bool cyclesThreeStates = false;
    bool mixedBeforeChecked = false;
    /// The button is clicked as soon as it is pressed.
    bool clicksOnPress = false;
    /// After each change of state by a click.
    std::function<void()> onToggled;

protected:
    void nextCheckState() override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    const VidPicture& ShownPicture() const;
    QSize IconSize() const;
    int LabelWidth() const;
    /// The room at the left for a check mark or an expander's arrow.
    int IndicatorWidth() const;
    QMargins Padding() const;
    QColor TextColor() const;

    void PaintFrame(QPainter& painter) const;
    void PaintIndicator(QPainter& painter) const;
    void PaintContent(QPainter& painter) const;

    const ZYRVidWidget& _owner;
    LineMeasure _labelSize;
    bool _focusedByKeyboard = false;
};
