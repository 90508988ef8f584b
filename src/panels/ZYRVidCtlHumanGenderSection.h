// A titled list of the human templates of one gender.
#pragma once

#include "widgets/ListView.h"

class ZYRVidCtlHumanGenderSection : public ZYRVidCtl {
    ZYR_COMPONENT(ZYRVidCtlHumanGenderSection, ZYRVidCtl);
    /// The user wants the selected template at once: by a double click, or Enter.
    ZYR_EVENT(ForceHumanCreation, ZYRSYPEventArgs);

    explicit ZYRVidCtlHumanGenderSection(ZYRCommand* father = nullptr, const ZYRString& name = {});
    static Self* CreateGenderSection(ZYRCommand* father, const ZYRString& name) { return new Self(father, name); }

    ZYRString GetResourceFilename(int level) const override;

    const ZYRUnicodeString& GetTitleText() const { return _titleText; }
    void SetTitleText(const ZYRUnicodeString& text) { ModifyProperty("TitleText", _titleText, text); }
    const ZYRUnicodeString& GetTitleTexture() const { return _titleTexture; }
    void SetTitleTexture(const ZYRUnicodeString& name) { ModifyProperty("TitleTexture", _titleTexture, name); }

    ZYRVidCtlListView* GetListView() const { return RetrieveSypNamedObject<ZYRVidCtlListView>("ListView"); }

    void ForceHumanCreationEvent() { Raise(ForceHumanCreation()); }

private:
    ZYRUnicodeString _titleTexture;
    ZYRUnicodeString _titleText;
};
