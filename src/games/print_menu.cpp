/*
 * Builds the drop-down of a Print button with two entries that share one glyph: the first runs the
 * caller's games-report callback, and the second asks the host to open the season book. The menu
 * is a child of the button's parent. Each click on the button pops the menu up and then lifts it
 * by its own height, so it opens above the button.
 */
#include "games/print_menu.h"

#include <QAction>

#include "kit/fonts.h"
#include "kit/resources.h"
#include "kit/string_res.h"
#include "kit/window_host.h"
#include "widgets/drop_down_menu.h"
#include "widgets/image_button.h"

namespace {

constexpr int kPrintGlyph = 26;

}  // namespace

void AttachPrintMenu(ImageButton* button, WindowHost& host, std::function<void()> gamesReport) {
    auto* menu = new DropDownMenu(button->parentWidget());
    menu->setObjectName("PrintDropDown");
    menu->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 11, true));
    const QIcon glyph = ButtonGlyphs().icon(kPrintGlyph);
    QAction* report =
        menu->addItem(QStringLiteral("GamesReportMenu"), LoadStr(SGamesReportMenu), glyph);
    QObject::connect(report, &QAction::triggered, menu, std::move(gamesReport));
    QAction* book =
        menu->addItem(QStringLiteral("SeasonBookMenu"), LoadStr(SSeasonBookMenu), glyph);
    QObject::connect(book, &QAction::triggered, menu, [&host] { host.Open(Opener::SeasonBook); });
    QObject::connect(button, &ImageButton::clicked, menu, [menu, button] {
        menu->popup(button->pos());
        // The move runs after popup so that it uses the height of the menu as shown. A button at y
        // 306 with a menu 50 high puts the menu's top at 256.
        menu->move(button->x(), button->y() - menu->height());
    });
}
