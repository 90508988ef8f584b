#pragma once

#include <memory>
#include <string>
#include <vector>

class ZYR3DViewer;
class ZYRFrmEditor;
class ZYRMathPoint;

/// A position in a widget, in logical pixels from its top-left corner.
struct Pixel {
    int x = 0;
    int y = 0;

    friend Pixel operator+(Pixel a, Pixel b) { return {a.x + b.x, a.y + b.y}; }
    friend bool operator==(Pixel, Pixel) = default;
};

/// Where a widget lies in its window.
struct Bounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(Bounds, Bounds) = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(Rgb, Rgb) = default;
};

/// What a widget showed at one moment, top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;

    Rgb At(Pixel pixel) const;
    /// The part of the picture within `bounds`, clipped to it.
    Picture Within(Bounds bounds) const;
    /// The number of pixels whose every channel is within `tolerance` of `colour`.
    int Count(Rgb colour, int tolerance = 16) const;
    /// The number of pixels with a channel more than `tolerance` away from the other picture's; all, if sizes differ.
    int Differences(const Picture& other, int tolerance = 8) const;
};

enum class Mouse { Left, Right, Middle };
enum class Keyboard { None, Shift, Ctrl, Alt };
enum class Answer { Ok, Yes, No, Cancel };

/// A blocking popup that was shown.
struct ShownPopup {
    std::string title;
    std::string message;
    /// It bears the icon of an error.
    bool error = false;
};

/// Opens the real host window, with the library loaded as the host loads it, and uses it as a person would: every
/// action is mouse and key input sent to the window, which routes it. After each action the application has settled.
///
/// A *part* is a widget's name, or several joined by '/', each one somewhere below the last:
/// "FooterSection/SymmetryBtn". Toolbar buttons and menu entries bear the names of their command headers; the host's
/// own parts are "Tree", "View", "Prompt", "ContextBar" and "PlayerBar". Acting on a part that is missing, hidden or
/// covered is a failure.
///
/// Settings and preferences go to a temporary folder, and the clock moves only through Advance.
class HostDriver {
public:
    HostDriver();
    virtual ~HostDriver();

    /// Opens the window, with a new document.
    void Launch(int width = 1600, int height = 900);
    /// Closes the document and the window.
    void Quit();
    /// Quits and launches again; only what was saved to disk of the settings and preferences survives.
    void Restart();
    /// Gives the window a new size, as a window manager does when the user drags its corner.
    void ResizeWindow(int width, int height);
    /// Presses Ctrl+W, and agrees to discard the changes if there are any.
    void CloseDocument();

    ZYRFrmEditor* Editor() const;
    ZYR3DViewer* Viewer() const;
    /// A path in a folder that is removed with this driver.
    std::string TemporaryPath(const std::string& name) const;

    // Time.

    /// Runs what is pending: events, idle calls, delayed destructions and redraws.
    void Settle();
    /// Moves the clock on, a sixtieth of a second at a time, so that timers and animations run.
    void Advance(double seconds);

    // Parts.

    bool IsShown(const std::string& part) const;
    /// Whether the busy cursor shows.
    static bool IsBusy();
    bool IsEnabled(const std::string& part);
    /// Of a button, a check box or a toolbar toggle.
    bool IsChecked(const std::string& part);
    /// What a label, button, editor, spin box or combo reads; the title of a window or dock.
    std::string Text(const std::string& part);
    /// Hovers the part and gives the tooltip that the toolkit then shows; empty when it shows none.
    std::string TooltipOf(const std::string& part);
    /// The tooltip that shows now, wherever it is; empty when none does.
    static std::string ShownTooltip();
    Bounds BoundsOf(const std::string& part);
    /// The names of the shown widgets, indented as they nest: for finding out what a part is called.
    std::string DescribeParts() const;

    /// A named control that a person may use, with its lines or items.
    struct Control {
        enum class Kind { Button, Combo, SpinBox, Slider, List, Text };
        std::string name;
        Kind kind = Kind::Button;
        int count = 0;
        /// The dock or window that holds it.
        std::string owner = {};
    };
    /// The shown and enabled controls of the panels and windows: all but those of the main window's toolbar, menus,
    /// tree, player bar, context bar and views.
    std::vector<Control> PanelControls() const;

    void Hover(const std::string& part);
    void Click(const std::string& part, Keyboard held = Keyboard::None);
    void DoubleClick(const std::string& part);
    /// The link of a page of HTML, by its text.
    void ClickLink(const std::string& part, const std::string& text);
    void RightClick(const std::string& part);
    /// Replaces the text of an editor or spin box and presses Enter.
    void Type(const std::string& part, const std::string& text);
    void ChooseInCombo(const std::string& part, int index);
    /// Drags a slider's handle to `fraction` (0 to 1) of its range.
    void DragSlider(const std::string& part, double fraction);
    /// The same, without letting go: Release ends it.
    void PullSlider(const std::string& part, double fraction);
    /// Closes the window or dock that `part` is, or lies in, as its close button does.
    void CloseWindow(const std::string& part);

    // Items of a list.

    int ItemCount(const std::string& list);
    /// The texts of the rows of a list that draws its items itself, as a basic list does, in their order.
    std::vector<std::string> RowTexts(const std::string& list);
    /// The item as a part, for any function here: `Click(Item("Gallery", 2))`, `Click(Item("Poses", 0) + "/BlendBtn")`.
    static std::string Item(const std::string& list, int index);
    /// Drags an item and drops it before another; `before` equal to the count drops it last.
    void DragItem(const std::string& list, int index, int before);

    // Commands and menus.

    /// Clicks the toolbar button of a command header, or else its entry in the menu bar.
    void PressHeader(const std::string& header);
    /// Clicks a toolbar button twice, leaving the application no time to settle in between.
    void PressTwiceQuickly(const std::string& header);
    /// Clicks a title of the menu bar, by its text without the mnemonic: "Tools". That opens its menu.
    void ClickMenuTitle(const std::string& title);
    /// The entries of the open menu by name (by text, if nameless); separators are "-". Empty when no menu is open.
    std::vector<std::string> MenuEntries() const;
    /// An entry of the open menu where it is drawn, in the picture that GrabMenu gives.
    struct DrawnEntry {
        /// As MenuEntries gives it.
        std::string name;
        Bounds bounds;
        /// The column at its start where its icon, or the mark of a checked entry, is drawn.
        Bounds icon;
    };
    std::vector<DrawnEntry> DrawnMenuEntries() const;
    /// What the open menu shows.
    Picture GrabMenu();
    /// Clicks an entry of the open menu, given by name or text. That of a sub-menu opens it.
    void ChooseInMenu(const std::string& entry);
    /// Presses Ctrl+Z, or Ctrl+Shift+Z.
    void Undo();
    void Redo();
    /// The titles that the Edit menu offers to undo and to redo; empty when the entry is disabled.
    std::string UndoTitle() const;
    std::string RedoTitle() const;

    // The tree. A node is a label, or several joined by '/', each one somewhere below the last: "Postures/Posture.1".

    /// The labels of a node's children; those of the root product for "".
    std::vector<std::string> TreeChildren(const std::string& node = "");
    std::vector<std::string> SelectedInTree() const;
    void ClickInTree(const std::string& node, Keyboard held = Keyboard::None);
    void DoubleClickInTree(const std::string& node);
    void RightClickInTree(const std::string& node);
    /// The node's row as the tree draws it: its icon and its label.
    Picture GrabTreeRow(const std::string& node);

    // The pointer, in the 3D view unless another part is named.

    /// Where a point of the scene shows in the 3D view.
    Pixel Project(const ZYRMathPoint& point) const;
    /// Whether the pointer at that pixel of the part would rest on the part itself, not on a panel or widget above it.
    bool Reaches(Pixel pixel, const std::string& part = "View");
    void MoveTo(Pixel pixel, const std::string& part = "View");
    /// Press and release a button where the pointer is.
    void Press(Mouse button = Mouse::Left);
    void Release(Mouse button = Mouse::Left);
    /// Turns the wheel where the pointer is; positive is away from the user.
    void Wheel(int notches);
    void ClickAt(Pixel pixel, Mouse button = Mouse::Left, Keyboard held = Keyboard::None);
    void DoubleClickAt(Pixel pixel);
    void Drag(Pixel from, Pixel to, Mouse button = Mouse::Left, const std::string& part = "View");
    /// Drops files from the desktop on the 3D view.
    void DropFiles(const std::vector<std::string>& paths);

    // The keyboard; keys go to whatever has the focus.

    /// Presses and releases a key or a combination: "Esc", "Right", "Ctrl+N".
    void PressKey(const std::string& keys);
    /// A held key stays down through the actions that follow.
    void HoldKey(Keyboard key);
    void ReleaseKey(Keyboard key);
    /// The same for any one key: "Space", "W", "Left".
    void HoldKey(const std::string& key);
    void ReleaseKey(const std::string& key);

    // Popups and file dialogs.

    /// Says how the next blocking popup is answered; call it before the action that raises the popup. A popup that
    /// was not expected is dismissed and is a failure, and so is an expected one that has not shown by the end.
    void ExpectPopup(Answer answer = Answer::Ok);
    /// From now on, a popup that nobody expects is no failure: it is answered so when it offers that answer, and
    /// closed otherwise. For tests that act at random, and cannot know which of their actions the program refuses.
    void TolerateUnexpectedPopups(Answer answer = Answer::Ok);
    const std::vector<ShownPopup>& Popups() const;
    /// Forgets the popups shown so far, for long runs that do not look back at them.
    void ForgetPopups();
    bool IsFileDialogShown() const;
    /// Types a path in the open file dialog and accepts it, after choosing the filter of that index, if one is given.
    void ChooseFile(const std::string& path, int filter = -1);
    void CancelFileDialog();
    /// The next progress dialog is cancelled once its bar has reached `percent`, as a person would press its button.
    void CancelProgressAt(int percent);

    // Pixels.

    /// From now on the 3D views are rendered only for Grab and Screenshot.
    void RenderOnlyWhenLooking();
    Picture Grab(const std::string& part = "View");
    /// Writes the window, with its menus and dialogs, to `name`.png in the folder that MANIKIN_SCREENSHOTS names; with
    /// a `part`, only that part of the window. Does nothing when that variable is not set.
    void Screenshot(const std::string& name, const std::string& part = "");

protected:
    /// Reports that the window could not be used as asked. Ends the program, unless overridden.
    virtual void Fail(const std::string& message);

private:
    void MoveSlider(const std::string& part, double fraction, bool letGo);

    struct State;
    std::unique_ptr<State> _state;
};
