// A square in which a cursor sets the two global proportions of a template figure: across, the length of its limbs;
// up, its girth. A click places the cursor and applies at once; a drag applies at the release.
#pragma once

#include "panels/ZYRHumanVidCtl.h"

class ZYRVidMouseEventArgs;

class ZYRHumanKalvoProportionGridCtl : public ZYRHumanVidCtl {
    ZYR_COMPONENT(ZYRHumanKalvoProportionGridCtl, ZYRHumanVidCtl);
    /// After each applied change: the body, its height and its weight are new.
    ZYR_EVENT(ProportionChanged, ZYRSYPEventArgs);

    /// Takes the human from its father; one that is not editable or of no known kind ends the grid at once.
    explicit ZYRHumanKalvoProportionGridCtl(ZYRCommand* father = nullptr, const ZYRString& name = ClassName());

    HRESULT Initialize() override;
    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    HRESULT UpdateView(ZYRCommand* sender, bool propagate) override;
    ZYRString GetResourceFilename(int level) const override;
    void TemplateDataUpdated() override;

    /// Puts the cursor where the figure's proportions are.
    HRESULT ResetCursorPosition();

    // The mouse, in the frame of "Grid".
    void _OnGridPress(ZYRVidMouseEventArgs& args);
    void _OnCursorPress(ZYRVidMouseEventArgs& args);
    void _OnCursorDrag(ZYRVidMouseEventArgs& args);
    void _OnCursorRelease(ZYRVidMouseEventArgs& args);
    /// A press on the grid and its release in one; no event calls it.
    void _OnGridRelease(ZYRVidMouseEventArgs& args);

private:
    bool IsTemplateFigure() const;
    /// The span of the girth over the grid's height: 1.6, or 2.2 for a woman; 0 without skeleton.
    double GirthSpan() const;
    /// Moves the cursor to (_x, _y), kept within the grid.
    void PlaceCursor(bool clamp);
    bool _ChangeProportions(bool pressed, double horizontal, double vertical);
    void _UpdateWeightHeight();

    /// The cursor's offsets from the grid's top-left corner, in pixels.
    float _x = 0, _y = 0;
    float _width = 0, _height = 0;
    ZYRMathPoint2Df _lastMouse;
    bool _pressed = false;
    /// The cursor of a read-only human was taken: it moves nothing until it is let go.
    bool _refused = false;
    Subscriptions _mouse;
};
