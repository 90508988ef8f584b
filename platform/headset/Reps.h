// What commands show in the headset: texts, see-through boxes and images, placed in the model by a transformation
// and held by name in a rep displayer. The Headset window draws every displayer's visible reps.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Result.h"
#include "core/Signal.h"
#include "core/Strings.h"
#include "math/Transformation.h"
#include "scene/ZYRColorRGBA.h"

class ZYRPixelImage;

class ZYRSUIRep : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRSUIRep, ZYRBaseUnknown);

    /// In the model; a rep's own frame has x to the right, y up, and faces the user along its z.
    const ZYRMathTransformation& GetMatrix() const { return _matrix; }
    void SetMatrix(const ZYRMathTransformation& matrix);
    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible);
    ZYRColorRGBA GetColor() const { return _color; }
    void SetColor(int red, int green, int blue, int alpha);

    /// After each change.
    Signal<> Changed;

private:
    ZYRMathTransformation _matrix;
    bool _visible = true;
    ZYRColorRGBA _color{255, 255, 255, 255};
};

/// A line of text, its origin at its left end's baseline.
class ZYRSUI2DTextRep : public ZYRSUIRep {
    ZYR_COMPONENT(ZYRSUI2DTextRep, ZYRSUIRep);

    const ZYRUnicodeString& GetText() const { return _text; }
    void SetText(const ZYRUnicodeString& text);
    /// Millimetres of the model.
    double GetTextHeight() const { return _height; }
    void SetTextHeight(double height);
    /// Of the text as it is drawn, in millimetres at its height.
    double Width() const;

private:
    ZYRUnicodeString _text;
    double _height = 20;
};

/// A box as an origin and three edges.
struct ZYRNRBox {
    ZYRMathPoint origin;
    ZYRMathVector edges[3] = {ZYRMathI, ZYRMathJ, ZYRMathK};

    void Set(const ZYRMathPoint& corner, const ZYRMathVector& first, const ZYRMathVector& second,
             const ZYRMathVector& third);
    void ScaleFromCenter(double x, double y, double z);
    ZYRMathPoint Center() const { return origin + (edges[0] + edges[1] + edges[2]) * 0.5; }
};

/// A box drawn in its colour, see-through by its alpha.
class ZYRSUIBoxRep : public ZYRSUIRep {
    ZYR_COMPONENT(ZYRSUIBoxRep, ZYRSUIRep);

    const ZYRNRBox& GetData() const { return _box; }
    void SetData(const ZYRNRBox& box);

private:
    ZYRNRBox _box;
};

/// A picture on a rectangle of the rep's x and y, its origin at the bottom-left corner.
class ZYRSUIImageRep : public ZYRSUIRep {
    ZYR_COMPONENT(ZYRSUIImageRep, ZYRSUIRep);

    void SetImage(ZYRPixelImage* image);
    ZYRPixelImage* GetImage() const { return _image; }
    /// A file found along the graphic path; false when it is not an image.
    bool SetImageFile(const std::string& path);
    /// Millimetres of the model.
    void SetSize(double width, double height);
    double GetWidth() const { return _width; }
    double GetHeight() const { return _height; }

private:
    Ref<ZYRPixelImage> _image;
    double _width = 100, _height = 100;
};

/// Reps by name, for one command.
class ZYRIVRepDisplayer : public virtual ZYRBaseUnknown {
    ZYR_COMPONENT(ZYRIVRepDisplayer, ZYRBaseUnknown);

    ZYRIVRepDisplayer();
    ~ZYRIVRepDisplayer() override;
    /// Those that live, in order of creation.
    static const std::vector<ZYRIVRepDisplayer*>& All();

    /// With `own` 1 the displayer keeps the rep until it is removed; with 0 the caller keeps it. E_FAIL for a name in
    /// use or a null rep.
    HRESULT AddRep(const std::string& name, ZYRSUIRep* rep, int own);
    /// Null for an unknown name.
    ZYRSUIRep* Rep(const std::string& name) const;
    HRESULT SetRepVisibility(const std::string& name, bool visible);
    /// E_FAIL for an unknown name.
    HRESULT RemoveAndDestroyRep(const std::string& name);
    const std::map<std::string, WeakRef<ZYRSUIRep>>& GetReps() const { return _reps; }

    /// Whenever a rep comes or goes, of any displayer.
    static Signal<>& AnyChange();
    /// Whenever a rep that is there changes: its place, look, text, picture or visibility.
    static Signal<>& AnyRepChange();

private:
    std::map<std::string, WeakRef<ZYRSUIRep>> _reps;
    std::map<std::string, Ref<ZYRSUIRep>> _owned;
    std::map<std::string, Subscription> _watches;
};
