/*
 * Fills the context menu of the postures panel according to what was clicked and what is selected.
 * A posture outside the custom list gets only the apply entries, a click inside the selection gets
 * entries for all selected postures, and a click on another custom posture gets those for that
 * one. The entries do no work themselves: each raises an event on the panel with the target it was
 * built with. SetView must have been called before a menu is filled.
 */
#include "posing/panel/ZYRHumanPosingCtxMenuProvider.h"

#include <algorithm>

#include "PrivateInterfaces/HanUIServices.h"
#include "core/Catalogues.h"
#include "frame/ApplicationFrame.h"
#include "human/runtime/HumanData.h"
#include "posing/panel/ZYRHumanPosturesVidCtl.h"

ZYR_REGISTER(ZYRHumanPosingCtxMenuProvider);
ZYR_REGISTER_IMPLEMENTATION(ZYRHumanPosingCtxMenuProvider, ZYRIVidMdlContextMenuProvider);

namespace {

using Panel = ZYRHumanPosturesVidCtl;

/// A menu entry, whose text and icon are those of "VIDAction.<name>".
class PostureAction : public ZYRVidAction {
protected:
    PostureAction(const std::string& name, Panel& panel, PostureActionTarget target)
        : _panel(&panel), _target(std::move(target)) {
        SetRecordName(name);
        SetText(PosingText("VIDAction." + name));
        // A missing icon resource gives an empty icon name instead of an error.
        SetIcon(ZYRRscCatalog::BuildResource("ZYRHumanPosingSectionCtl", "VIDAction." + name + ".Icon").value_or(""));
    }

    // Weak, so an entry that is run after the panel has gone does nothing.
    WeakRef<Panel> _panel;
    PostureActionTarget _target;
};

// Defines one entry class. `name` selects the text and icon and `Event` is what the panel
// receives; the closing semicolon comes from the place of use.
#define POSTURE_ACTION(Class, name, Event)                                                                 \
    class Class : public PostureAction {                                                                   \
        ZYR_COMPONENT(Class, ZYRVidAction);                                                                \
        Class(Panel& panel, PostureActionTarget target) : PostureAction(name, panel, std::move(target)) {} \
        void Execute() override {                                                                          \
            if (_panel) _panel->Raise(Panel::Event(), _target);                                            \
        }                                                                                                  \
    }

POSTURE_ACTION(ZYRHumanPostureApplyAction, "Apply", ApplyAction);
POSTURE_ACTION(ZYRHumanPostureApplySelectedAction, "ApplySelected", ApplySelectedAction);
POSTURE_ACTION(ZYRHumanPostureCompileToAnimAction, "Compile", CompileAction);
POSTURE_ACTION(ZYRHumanPostureDeleteAction, "Delete", DeleteAction);
POSTURE_ACTION(ZYRHumanPostureDuplicateAction, "Duplicate", DuplicateAction);
POSTURE_ACTION(ZYRHumanPostureRenameAction, "Rename", RenameAction);
// The catalogue name is "Edit" although the event is UpdateAction, so the two cannot be derived
// from each other.
POSTURE_ACTION(ZYRHumanPostureUpdateAction, "Edit", UpdateAction);

/// Fills the menu of one right click.
struct MenuBuilder {
    Panel& panel;
    ZYRVidMdlMenu& menu;
    PostureActionTarget target;

    template <class Action>
    void Append(bool isDefault = false) const {
        // The action takes its own copy of the target, so sorting or clearing the selection must
        // happen before the first Append.
        const auto action = MakeRef<Action>(panel, target);
        if (isDefault) action->SetText(action->GetText() + " (" + PosingText("DefaultTextForVIDActionText") + ")");
        menu.AppendAction(action);
    }

    void AppendApplyActions() const {
        Append<ZYRHumanPostureApplyAction>(Panel::GetDefaultScope() == BlendScope::WholeBody);
        Append<ZYRHumanPostureApplySelectedAction>(Panel::GetDefaultScope() == BlendScope::SelectedBones);
    }

    void FillForOnePosture() const {
        menu.AppendHeader(PostureItem(target.item).GetLabel());
        AppendApplyActions();
        // Only a reference human gets the entries that change the stored posture; others can just
        // apply it.
        if (!panel.GetHumanData()->is_reference) return;
        menu.AppendSeparator();
        Append<ZYRHumanPostureUpdateAction>();
        Append<ZYRHumanPostureDuplicateAction>();
        Append<ZYRHumanPostureRenameAction>();
        Append<ZYRHumanPostureDeleteAction>();
    }

    void FillForSelection() {
        if (panel.GetHumanData()->is_instance) return;
        // Puts the postures in list order, whatever order they were selected in. Both the header
        // and the target of the entries follow it.
        std::ranges::sort(target.selection, {}, &ZYRVidMdlIndex::row);
        std::string labels;
        for (const ZYRVidMdlIndex& index : target.selection) {
            // The separator is added before each label but the first, giving "A, B, C".
            labels += (labels.empty() ? "" : ", ") + PostureItem(index).GetLabel();
        }
        menu.AppendHeader(labels);

        const ZYRApplicationFrame* frame = ZYRApplicationFrame::GetFrame();
        // Without an application frame, animations count as available.
        const bool hasAnimations = !frame || frame->GetCurrentWorkshop() != "AtriumWorkshop";
        // Compiling takes at least two postures; a single selected one gets only the delete entry.
        if (target.selection.size() > 1 && hasAnimations) Append<ZYRHumanPostureCompileToAnimAction>();
        Append<ZYRHumanPostureDeleteAction>();
    }
};

}  // namespace

void ZYRHumanPosingCtxMenuProvider::SetView(ZYRHumanPosturesVidCtl* view) {
    m_View = view;
}

void ZYRHumanPosingCtxMenuProvider::FillContextMenu(const ZYRVidMdlIndex& clicked, const ZYRVidMdlIndexes& selection,
                                                    ZYRVidMdlMenu* ioMenu) {
    HAN_REQUIRE(ioMenu && m_View && m_View->GetHumanData());
    if (!m_View->GetEnableState()) return ioMenu->Hide();
    ioMenu->Display();
    // A click that is not on a posture leaves the menu displayed without entries from here.
    if (!PostureItem(clicked)) return;
    ZYRVidCtlListView* pCustomPosturesListView = m_View->GetCustomPosturesListView();
    HAN_REQUIRE(pCustomPosturesListView);

    MenuBuilder builder{*m_View, *ioMenu, {clicked, selection, Cast<ZYRVidCtlBaseViewItem>(ioMenu->GetOwner())}};
    // Comparing models tells the custom postures from the others, since the index alone carries
    // only its place in its own model.
    if (clicked.model != pCustomPosturesListView->GetSourceModel()) {
        // With rows 2, 5 and 7 selected, a click on 5 opens the menu for all three, while a click
        // on 3 drops the selection and opens the menu for row 3 alone.
        builder.AppendApplyActions();
    } else if (std::ranges::count(selection, clicked) > 0) {
        builder.FillForSelection();
    } else {
        HanUIServices::UnselectAll(pCustomPosturesListView);
        // The target holds its own copy of the selection, so clearing the view is not enough: the
        // entries would still carry the old postures.
        builder.target.selection.clear();
        builder.FillForOnePosture();
    }
}
