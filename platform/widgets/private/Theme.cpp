#include <QApplication>
#include <QProxyStyle>
#include <QStyleOptionHeaderV2>
#include <QToolTip>
#include <deque>
#include <map>
#include <utility>

#include "core/Diagnostics.h"
#include "core/Files.h"
#include "core/Text.h"
#include "scene/ZYRPixelImage.h"
#include "widgets/private/Peer.h"

namespace {

/// What a style sheet cannot say.
class ThemeStyle final : public QProxyStyle {
public:
    ThemeStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        switch (hint) {
            case SH_Slider_AbsoluteSetButtons:
                return Qt::LeftButton;
            case SH_Slider_PageSetButtons:
                return Qt::NoButton;
            case SH_ComboBox_Popup:
            case SH_DialogButtonBox_ButtonsHaveIcons:
            case SH_EtchDisabledText:
            case SH_UnderlineShortcut:
                return false;
            default:
                return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    // Fusion's own is an image whose format Qt finds by trying every image plugin that it has, at the first toolbar.
    // The others are made once: Qt's picture cache keeps for good a name for each picture of an icon that it draws,
    // and an icon made anew has new pictures, so each dialog and title bar that asked again would add some.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
            return LoadIcon("I_ToolbarMore");
        }
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        QIcon& made = _standardIcons[{icon, direction}];
        if (made.isNull()) made = QProxyStyle::standardIcon(icon, option, widget);
        return made;
    }

    // Fusion keeps the pictures of header sections and their arrows under names that carry the palette's identity,
    // and each widget's palette is a palette of its own; drawn with a shared one of the same colours, a new header's
    // names repeat.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_Header || element == CE_HeaderSection) {
            return WithSharedPalette(option, [&](const QStyleOption* shared) {
                QProxyStyle::drawControl(element, shared, painter, widget);
            });
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_IndicatorHeaderArrow) {
            return WithSharedPalette(option, [&](const QStyleOption* shared) {
                QProxyStyle::drawPrimitive(element, shared, painter, widget);
            });
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    /// Draws a header's option, copied whole with a shared palette.
    template <class Draw>
    void WithSharedPalette(const QStyleOption* option, const Draw& draw) const {
        const auto withShared = [&](auto copy) {
            copy.palette = SharedPalette(copy.palette);
            draw(&copy);
        };
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeaderV2*>(option)) return withShared(*header);
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) return withShared(*header);
        draw(option);
    }

    /// A palette of the same colours as `palette`, the same for every widget. The widgets of an application have few
    /// distinct palettes; past a bound, it stops sharing rather than keep more.
    const QPalette& SharedPalette(const QPalette& palette) const {
        for (const QPalette& shared : _sharedPalettes) {
            if (shared == palette) return shared;
        }
        constexpr std::size_t kMostShared = 32;
        return _sharedPalettes.size() < kMostShared ? _sharedPalettes.emplace_back(palette) : palette;
    }

    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> _standardIcons;
    mutable std::deque<QPalette> _sharedPalettes;
};

QPalette ThemePalette() {
    using enum ZYRVidColorRole;
    QPalette palette(ThemeColor(Base), ThemeColor(Window));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, ThemeColor(WindowForeground));
        palette.setColor(QPalette::Disabled, role, QColor(0xa4acb8));
    }
    palette.setColor(QPalette::Base, ThemeColor(Base));
    palette.setColor(QPalette::AlternateBase, ThemeColor(Window));
    palette.setColor(QPalette::Highlight, ThemeColor(Accent));
    palette.setColor(QPalette::HighlightedText, ThemeColor(BrightForeground));
    palette.setColor(QPalette::Link, ThemeColor(Accent));
    palette.setColor(QPalette::PlaceholderText, ThemeColor(Muted));
    palette.setColor(QPalette::Mid, ThemeColor(Border));
    return palette;
}

/// The style sheet, with its @Role and @icons replaced by the colour and the folder.
QString ThemeStyleSheet() {
    const std::optional<std::string> file = ReadEntireFile(ResourcePath("styles/Theme.qss"));
    if (!file) ReportMissingResource("style sheet", "Theme.qss");
    QString sheet = ToQString(file.value_or(""));
    for (const char* role : {"WindowForeground", "Window", "Base", "Accent", "Muted", "Border", "Selection"}) {
        sheet.replace('@' + QString(role), ToQColor(*ZYRSYPValue(role).As<ZYRVidColor>(), {}).name());
    }
    return sheet.replace("@icons", ToQString(ResourcePath("icons")));
}

}  // namespace

void ApplyTheme() {
    if (!qApp->styleSheet().isEmpty()) return;
    QApplication::setStyle(new ThemeStyle);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    QApplication::setPalette(ThemePalette());
    qApp->setStyleSheet(ThemeStyleSheet());
}

QColor ThemeColor(ZYRVidColorRole role) {
    switch (role) {
        case ZYRVidColorRole::Window:
            return QColor(0xf6f7f9);
        case ZYRVidColorRole::Base:
        case ZYRVidColorRole::BrightForeground:
            return Qt::white;
        case ZYRVidColorRole::Accent:
            return QColor(0x1f7ae0);
        case ZYRVidColorRole::Muted:
            return QColor(0x66717f);
        case ZYRVidColorRole::Border:
            return QColor(0xd4d9e1);
        case ZYRVidColorRole::Selection:
            return QColor(0xe0edfc);
        case ZYRVidColorRole::Modified:
            return QColor(0xffedbd);
        default:
            return QColor(0x222a35);
    }
}

QColor ToQColor(const ZYRVidColor& color, const QColor& fallback) {
    if (color == ZYRVidColor()) return fallback;
    const QColor role = ThemeColor(color.role);
    const auto mix = [&](int themed, int own) { return qRound(themed + (own - themed) * color.factor); };
    return QColor(mix(role.red(), color.red), mix(role.green(), color.green), mix(role.blue(), color.blue),
                  color.alpha);
}

QIcon LoadIcon(std::string_view name) {
    if (name.empty()) return {};
    // Icons must not outlive the application object.
    static std::map<std::string, QIcon, std::less<>> icons;
    if (const auto known = icons.find(name); known != icons.end()) return known->second;

    const std::string path = ZYRGetImagePathName(name);
    if (path.empty()) {
        ReportMissingResource("icon", name);
        return {};
    }
    if (icons.empty()) qAddPostRoutine([] { icons.clear(); });
    return icons[std::string(name)] = QIcon(ToQString(path));
}
