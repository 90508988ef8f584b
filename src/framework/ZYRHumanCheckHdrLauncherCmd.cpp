// The command behind every toggle button. It lives for one change of its check header: when the button is pressed it
// starts the paired command, and when it is released it stops it.
#include "command/CommandHeader.h"
#include "core/Dictionary.h"
#include "framework/HanCommandContext.h"

class ZYRHumanCheckHdrLauncherCmd : public ZYRCommand {
    ZYR_COMPONENT(ZYRHumanCheckHdrLauncherCmd, ZYRCommand);

    ZYRHumanCheckHdrLauncherCmd()
        : ZYRCommand(nullptr, ClassName(), ZYRCommandMode::Parallel), _argsCopy(ZYRAfrGetArguments()) {
        _checked = Subscribe(HeaderNamedBy("ChkHdrName"), ZYRCommandHeader::CheckedEvt(), this, &Self::OnActivate);
        if (!_checked) RequestDelayedDestruction();
    }

private:
    ZYRCommandHeader* HeaderNamedBy(std::string_view argument) const {
        return ZYRCommandHeader::GetHeaderFromList(_argsCopy.GetValue<ZYRUnicodeString>(argument).value_or(""));
    }

    void OnActivate() {
        _checked.Reset();
        ProcessCommand();
        RequestDelayedDestruction();
    }

    void ProcessCommand() {
        ZYRCommandHeader* check = HeaderNamedBy("ChkHdrName");
        ZYRCommandHeader* header = HeaderNamedBy("CmdHdrName");
        if (!check) return;

        if (!header || !header->IsAvailable()) {
            if (!header || !header->GetRunningCommand()) check->SetCmdState(CheckState::Released);
        } else if (!check->IsCheckHeader()) {
            Start(*header);
        } else if (check->GetCmdState() == CheckState::Pressed) {
            StartWithArguments(*header);
        } else if (check->GetCmdState() == CheckState::Released) {
            header->StopCommand();
        }
    }

    /// The arguments last for this start only, which includes the initialisation, since that may start the command
    /// again. The started command takes its button's name from them as it is built; a command built later from the
    /// same header, such as a panel that another command hosts, finds none and owns no button.
    void StartWithArguments(ZYRCommandHeader& header) const {
        const ScopedHeaderArgs forThisStart(header);
        for (const auto& [name, value] : _argsCopy) {
            if (name != "ZYRAfrCheckState") header.GetArgs().Set(name, value);
        }
        Start(header);
    }

    static void Start(ZYRCommandHeader& header) {
        ZYRCommand* command = header.StartCommand();
        auto* context = dynamic_cast<HanCommandContext*>(command);
        if (context && command->GetStartMode() == ZYRCommandMode::Parallel && !context->IsDestroyed()) {
            context->Initialize();
        }
    }

    ZYRAfrCommandHeaderArgs _argsCopy;
    Subscription _checked;
};

ZYR_REGISTER(ZYRHumanCheckHdrLauncherCmd);
