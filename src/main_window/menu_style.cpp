/*
 * Both overrides hand the base style an altered copy of a menu item's option, so that measuring
 * and painting agree on an icon column of zero width; other elements pass through unchanged.
 */
#include "main_window/menu_style.h"

#include <QApplication>
#include <QStyleOptionMenuItem>

namespace logikon {

// Built from the name, the proxy gets a base style of its own; given the pointer it would take
// ownership of the application's style.
MenuWithoutIconsStyle::MenuWithoutIconsStyle() : QProxyStyle(QApplication::style()->name()) {}

QSize MenuWithoutIconsStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                              const QWidget* widget) const {
    if (type == CT_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem plain(*item);
            plain.maxIconWidth = 0;
            return QProxyStyle::sizeFromContents(type, &plain, size, widget);
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuWithoutIconsStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                        const QWidget* widget) const {
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem plain(*item);
            plain.maxIconWidth = 0;
            // Zero width only gives up the room: the icon itself must go too, or it could still be
            // painted.
            plain.icon = QIcon();
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

}  // namespace logikon
