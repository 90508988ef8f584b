// Asks the user for a file to open or to save, and hands its name to the command that asked.
#pragma once

#include <vector>

#include "command/Command.h"

class ZYRDlgFile;

struct QueryFileName {
    ZYRString name;  ///< Of the chooser command and of its dialog.
    ZYRUnicodeString title;
    /// In pairs: what the longer list has in excess is dropped. Without any, all files show.
    std::vector<ZYRUnicodeString> filterDescriptions;
    std::vector<ZYRString> filterPatterns;
    void* userData = nullptr;   ///< Handed back to the callback.
    bool save = false;          ///< Set by the query.
    bool answerCancel = false;  ///< The callback hears of a cancelled dialog too, with an empty path.
};

/// Lives for as long as its dialog is open.
class HanFileChooserCmd : public ZYRCommand {
    ZYR_COMPONENT(HanFileChooserCmd, ZYRCommand);

    using Callback = void (ZYRCommand::*)(const ZYRUnicodeString& path, void* userData);

    /// Shows the dialog at once. The callback is called on the father, unless the user cancels and the query did not
    /// ask to hear of it.
    explicit HanFileChooserCmd(ZYRCommand* father = nullptr, Callback callback = nullptr,
                               const QueryFileName& query = {});
    ~HanFileChooserCmd() override;

private:
    void OnOK();
    void OnCancel();

    Ref<ZYRDlgFile> _dialog;
    Callback _callback;
    void* _userData;
    bool _answerCancel;
    Subscriptions _answers;
};

/// Both return as soon as the dialog shows.
class HanFileChooser {
public:
    template <class Command>
    static void QueryOpenFileName(Command* father, void (Command::*callback)(const ZYRUnicodeString&, void*),
                                  QueryFileName& query) {
        query.save = false;
        new HanFileChooserCmd(father, static_cast<HanFileChooserCmd::Callback>(callback), query);
    }

    template <class Command>
    static void QuerySaveFileName(Command* father, void (Command::*callback)(const ZYRUnicodeString&, void*),
                                  QueryFileName& query) {
        query.save = true;
        new HanFileChooserCmd(father, static_cast<HanFileChooserCmd::Callback>(callback), query);
    }
};
