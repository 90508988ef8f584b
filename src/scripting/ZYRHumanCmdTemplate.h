// The base of the commands whose behaviour lies in a script twin. The command gets a script world (its own, its
// father template's, or the one that all share), turns the twin into one function CmdMainLoop(cmd, func, param1,
// param2), calls it at each step of its life and at each selection, model or undo event, and hands the twin a widget
// manager to build its panel with. The methods that twins may call are declared for scripts beside the class;
// docs/scripting.md lists them and the calls that twins get.
#pragma once

#include <string>

#include "framework/ZYRHumanBaseCmd.h"
#include "script/Script.h"
#include "widgets/Containers.h"

class ZYRCallbackEvent;
class ZYRHumanSkeleton3DManipCmd;
class ZYRHumanVisuEventManager;
class ZYRHumanWidgetManager;
class ZYRRTHunActorES;
class ZYRVidCtlHumanFooterSection;
class ZYRVidGP;
class ZYRVidWidget;

class ZYRHumanCmdTemplate : public ZYRHumanBaseCmd {
    ZYR_COMPONENT(ZYRHumanCmdTemplate, ZYRHumanBaseCmd);

    /// With `initHuman` the command takes the current human, or tells the user that there is none and ends.
    ZYRHumanCmdTemplate(ZYRCommand* father, const ZYRString& name, bool initHuman);
    /// Loads no twin, and so never activates.
    ZYRHumanCmdTemplate();
    ~ZYRHumanCmdTemplate() override;

    ZYRStatusChange Activate(ZYRCommand* from, ZYRNotification* notification) override;
    ZYRStatusChange Desactivate(ZYRCommand* from, ZYRNotification* notification) override;

    using ZYRHumanBaseCmd::Initialize;
    virtual HRESULT Initialize(bool initHuman);
    /// Tells the twin that a step of this command was undone or redone: "UI_Callback" with -1 and
    /// {"EventName": "AfterUndo" or "AfterRedo", "TransactionID": id}.
    virtual void UndoRedoCallback(const std::string& eventName, int transactionId);
    virtual HRESULT loadCustomPage(const std::string& pageName, const std::string& scriptName);

    const ES::NativeObject& GetScriptObject() const { return _scriptObject; }
    ES::World* GetWorld() const { return _world; }
    ZYRHumanWidgetManager* GetWidgetManager() const { return _widgetMng; }
    ZYRRTHunActorES* GetHunActor() const { return _humanActor; }
    ZYRVidCtlBorder* GetPageBorder() const { return _pageBorder; }
    ZYRVidCtlHumanFooterSection* GetPageFooter() const { return _pageFooter; }
    /// The page that LoadFunctionPage made last; null when there is none.
    ZYRHumanCmdTemplate* GetPage() const { return _page; }
    ZYRHumanSkeleton3DManipCmd* GetSkeletonCmd() const { return _skeletonManipCmd; }

    // For scripts. Integers answer 0 or -1, texts an empty text when there is nothing to say.

    int CloseCommand();
    int LaunchCommand(const std::string& headerName);
    int RegisterThisCommand();
    int UnRegisterThisCommand();
    int MakeHumanCmdExclusive();
    int MakeReferenceReadOnly(int flag);
    /// {"alias", "icon", "EType", "ESource", "ReadOnly"} of the edited human's reference.
    std::string GetEditingReferenceInfo();
    /// Writes the human ("Human") into its key-value store.
    int StreamHumanToKDB(const std::string& what);
    int LoadFunctionPage(const std::string& pageName, const std::string& scriptName);
    int SetPageBorder(int id);
    int SetPageFooter(int id);
    int GetPageBorderID() const { return _fatherBorderId; }
    /// The label or heading text in which this command's pages name themselves.
    int SetPageTitle(int id);
    /// A page's id of its father's title label, in the page's own widget manager; -1 when there is none.
    int GetPageTitleID() const { return _fatherTitleId; }
    int EnableCSOCallback(int on);
    int EnableDataModelCallback(int on);
    /// Sends the twin what the user does in the 3D view, as "VisuEvent_Callback".
    int EnableVisuEventCallback(int on);
    int EnableManipulators(int on);
    int SetManipBehavior(int bits);
    int SetVisuParam(int bits);
    int Rebuild3DSkeleton(int create);
    int Show3DSkeleton(int show);
    int SetNormalColor(ES::Array& color);
    int XSOHighlight(ES::Array& objects, const std::string& set, int flag);
    ES::Value GetSelectedPLMObject(const std::string& filter);
    ES::Value GetSelectedFeatureObject(const std::string& unused);
    ES::Value GetUnderEditionFeature();
    std::string GetAlias(ES::Value object);
    std::string GetEditingActorInfo();
    std::string ReadPreference(const std::string& request);
    int WritePreference(const std::string& request);
    std::string GetUIMsg(const std::string& catalogue, const std::string& key, ES::Array& parameters);
    std::string GetEnvVariable(const std::string& name);
    int PutEnvVariable(const std::string& definition);
    std::string ZYRFindInstallPath(const std::string& relativePath);
    /// The length unit that the user chose, the decimals that its lengths show, and conversions from model
    /// millimetres to it and back.
    std::string GetCurrentLengthUnitSymbol();
    int GetCurrentLengthUnitDecimals();
    double GetLengthInActiveUnits(double millimetres);
    double ConvertCurrentLengthUnitToMM(double length);

protected:
    /// A plain file "webapps/ZYRVivoExpHumanUICmd/<name>.js", or with `useRequire` the module named `className`.
    HRESULT loadCustomCmdJS(const char* name, const char* className, bool useRequire);
    /// Opens an undo step of that title ("Human modification" when empty) that the following changes go into, and
    /// gives the id that the twin is told of on its undo and redo; 0, with no step, when the human is read-only.
    int BeginTransaction(const std::string& title);
    /// Keeps a page made with this command as its father; it ends with the next page, or with this command.
    void SetPage(ZYRHumanCmdTemplate* page) { _page = page; }
    void _initCmd(const char* name);
    void _initHuman(const char* name);
    /// Makes the skeleton command that the skeleton methods act on, unless there is one.
    void _setupSkeletonCmd();
    /// Sends "Exit_Cmd" and ends the widget manager; once.
    void clear();
    virtual void loadJSContent(const std::string& text, const char* className);
    /// Calls the twin; undefined when it has none.
    ES::Value CallTwin(const char* func, const ES::Value& param1 = {}, const ES::Value& param2 = {});

    void OnEnd() override;

private:
    void OnCSO();
    void OnHumanModelChange(const ZYRCallbackEvent& event);

    WeakRef<ZYRVidCtlBorder> _pageBorder;
    WeakRef<ZYRVidCtlHumanFooterSection> _pageFooter;
    WeakRef<ZYRHumanCmdTemplate> _page;
    WeakRef<ZYRVidGP> _pageTitle;
    int _fatherBorderId = -1;
    int _fatherTitleId = -1;
    ES::World* _world = nullptr;
    bool _worldBorrowed = false;
    ES::NativeObject _scriptObject;
    WeakRef<ZYRRTHunActorES> _humanActor;
    bool _cleared = false;
    Subscriptions _selectionCallbacks;
    Subscriptions _modelCallbacks;
    Ref<ZYRHumanSkeleton3DManipCmd> _skeletonManipCmd;
    WeakRef<ZYRHumanWidgetManager> _widgetMng;
    Ref<ZYRHumanVisuEventManager> _visuEventMng;
};
