/*
 * Keeps what the frame shows and the process-wide lists of workshops and help topics. A notice
 * lies over the current editor's prompt until its timer clears it through SetMessage again, which
 * announces both changes. The busy cursor is set once and taken back when the application is idle.
 * The constructor and destructor set and clear the pointer that GetFrame returns.
 */
#include "frame/ApplicationFrame.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <map>

#include "command/Application.h"
#include "core/Clock.h"
#include "frame/Editor.h"
#include "widgets/Dialogs.h"

namespace {

constexpr double kNoticeSeconds = 6;

ZYRApplicationFrame* theFrame = nullptr;

// A map keeps its elements in place, so the references and pointers that Declare and Find hand out
// survive later declarations.
std::map<std::string, ZYRCmdWorkshop, std::less<>>& Workshops() {
    static std::map<std::string, ZYRCmdWorkshop, std::less<>> workshops;
    return workshops;
}

using HelpTopic = std::pair<std::string, std::string>;

std::vector<HelpTopic>& HelpTopics() {
    static auto& topics = *new std::vector<HelpTopic>;  // Never destroyed: commands remove theirs in destructors.
    return topics;
}

}  // namespace

ZYRCmdWorkshop& ZYRCmdWorkshop::Declare(std::string_view name, std::string_view workbench) {
    ZYRCmdWorkshop& workshop = Workshops()[std::string(name)];
    workshop._name = name;
    workshop._workbench = workbench;
    return workshop;
}

ZYRCmdWorkshop* ZYRCmdWorkshop::Find(std::string_view name) {
    const auto found = Workshops().find(name);
    return found == Workshops().end() ? nullptr : &found->second;
}

ZYRApplicationFrame::ZYRApplicationFrame() : _mainWindow(new ZYRDialog(nullptr, "MainWindow")) {
    theFrame = this;
}

ZYRApplicationFrame::~ZYRApplicationFrame() {
    // The override cursor belongs to the application and would outlast the frame.
    ClearBusyCursor();
    EndCommand(_mainWindow);
    theFrame = nullptr;
}

ZYRApplicationFrame* ZYRApplicationFrame::GetFrame() {
    return theFrame;
}

ZYRDialog* ZYRApplicationFrame::GetMainWindow() const {
    return _mainWindow;
}

void ZYRApplicationFrame::SetMessage(MessageKind kind, const ZYRUnicodeString& text) {
    if (kind == MessageKind::Prompt) {
        if (ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor()) editor->SetPrompt(text);
        return;
    }
    _notice = text;
    // Assigning ends the previous timer, so that a notice which replaces another after 5 seconds
    // still gets its full 6. An empty text needs no timer.
    _noticeExpiry =
        text.empty() ? Subscription() : Clock::After(kNoticeSeconds, [this] { SetMessage(MessageKind::Notice, {}); });
    DispatchCallbacks(this, NOTICE_CHANGED());
}

ZYRUnicodeString ZYRApplicationFrame::GetMessage() const {
    const ZYRFrmEditor* editor = ZYRFrmEditor::GetCurrentEditor();
    return _notice.empty() && editor ? editor->GetPrompt() : _notice;
}

void ZYRApplicationFrame::SetBusyCursor() {
    // Qt stacks override cursors, and each needs its own restore. Repeated calls while busy must
    // therefore not set another.
    if (std::exchange(_busy, true)) return;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    _busyEnd = ZYRApplication::OnIdle([this] { ClearBusyCursor(); });
}

void ZYRApplicationFrame::ClearBusyCursor() {
    if (std::exchange(_busy, false)) QGuiApplication::restoreOverrideCursor();
}

ZYRString ZYRApplicationFrame::GetCurrentWorkbench() const {
    const ZYRCmdWorkshop* workshop = ZYRCmdWorkshop::Find(_workshop);
    return workshop ? workshop->GetCurrentWorkbench() : ZYRString();
}

void ZYRAfrAddContextualHelp(std::string_view module, std::string_view help) {
    HelpTopics().emplace_back(module, help);
}

void ZYRAfrRemoveContextualHelp(std::string_view module, std::string_view help) {
    auto& topics = HelpTopics();
    const auto found = std::find(topics.rbegin(), topics.rend(), HelpTopic(module, help));
    // Takes the last of several equal topics: from A, B, A, removing A leaves A, B. The base of a
    // reverse iterator lies one element behind it, hence the std::next.
    if (found != topics.rend()) topics.erase(std::next(found).base());
}

ZYRUnicodeString ZYRAfrGetContextualHelp() {
    return HelpTopics().empty() ? std::string() : HelpTopics().back().second;
}
